/*
 * Sets up the view and its design size at launch, runs the first scene, and stops or restarts the
 * frame loop in background and foreground. Launch and a later frame change use the same rule for
 * the design size, so a frame is laid out alike in both. The design size is set before the first
 * scene is built, because layout is worked out from it.
 */
#include "AppDelegate.h"

#include <memory>

#include "HelloWorld.h"
#include "pavoGameScene.h"
#include "engine/view.h"

AppDelegate::~AppDelegate() = default;

engine::ContextAttributes AppDelegate::contextAttributes() {
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};
}

engine::Size AppDelegate::designSizeFor(engine::Size frame) {
    // An empty frame would divide by zero, so it gets the plain 750 x 1334.
    if (frame.width <= 0 || frame.height <= 0) return {kDesignWidth, kDesignHeight};
    const float sx = kDesignWidth / frame.width;
    const float sy = kDesignHeight / frame.height;
    // The larger factor keeps both sides at least 750 x 1334: a 1000 x 2000 frame has factors 0.75
    // and 0.667, takes 0.75 and becomes 750 x 1500.
    const float s = sx < sy ? sy : sx;
    return {frame.width * s, frame.height * s};
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Stage& stage = engine::Stage::get();
    if (!stage.getView()) {
        auto view = std::make_unique<engine::View>("Gridz");
        view->setFrameZoomFactor(0.7f);
        view->setFrameSize(kDesignWidth, kDesignHeight);
        stage.setView(std::move(view));
    }
    engine::View* view = stage.getView();
    const engine::Size design = designSizeFor(view->getFrameSize());
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ShowAll);
    stage.setFrameInterval(1.0 / 60.0);
    engine::Scene* first = HelloWorld::createScene();
    if (!first) return false;
    stage.runWithScene(first);
    return true;
}

void AppDelegate::applicationDidChangeFrame(engine::Size launchFrame) {
    engine::View* view = engine::Stage::get().getView();
    if (!view) return;
    const engine::Size design = designSizeFor(launchFrame);
    // A frame of the same shape, such as 500 x 1000 after 1000 x 2000, needs no new layout.
    if (design == view->getDesignResolutionSize()) return;
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ShowAll);
    // Before the game scene exists nothing is laid out yet: it is built for the new size.
    if (pavoGameScene* game = pavoGameScene::running()) game->relayout();
}

void AppDelegate::applicationDidEnterBackground() { engine::Stage::get().stopLoop(); }

void AppDelegate::applicationWillEnterForeground() { engine::Stage::get().startLoop(); }

#include "video_screen.h"

#include "engine/actions.h"
#include "engine/input.h"
#include "engine/stage.h"
#include "pixel_text.h"

namespace gridz::desktop {

namespace {

constexpr engine::Color4B kDim{0, 0, 0, 255};
constexpr std::uint8_t kDimOpacity = 190;
constexpr engine::Color4B kCard{27, 35, 51, 255};
constexpr engine::Color4B kTitle{255, 255, 255, 255};
constexpr engine::Color4B kNote{170, 180, 200, 255};
constexpr engine::Color4B kTrack{58, 69, 96, 255};
constexpr engine::Size kCardSize{600, 340};
constexpr engine::Size kBarSize{480, 28};

void addCaption(engine::Node* card, const char* text, int pixel, engine::Color4B colour, float y) {
    if (PixelText* caption = PixelText::create(text, pixel, colour)) {
        caption->setPosition(kCardSize.width / 2, y);
        card->addChild(caption);
    }
}

// The bar grows from its left end to full width over the video's length.
void addProgressBar(engine::Node* card, float seconds) {
    const float left = (kCardSize.width - kBarSize.width) / 2;
    engine::ColorLayer* track = engine::ColorLayer::create(kTrack, kBarSize.width, kBarSize.height);
    track->setPosition(left, 70);
    card->addChild(track);
    engine::ColorLayer* bar = engine::ColorLayer::create(kVideoBarColour, kBarSize.width, kBarSize.height);
    bar->setScaleX(0.0f);
    track->addChild(bar);
    bar->runAction(engine::ScaleTo::create(seconds, 1.0f, 1.0f));
}

// The dimming layer and the card are siblings: a parent's opacity would dim the card too.
engine::Node* makePanel(float seconds) {
    const engine::Stage& stage = engine::Stage::get();
    const engine::Size visible = stage.getVisibleSize();
    const engine::Vec2 origin = stage.getVisibleOrigin();
    engine::Node* panel = engine::Node::create();
    engine::ColorLayer* dim = engine::ColorLayer::create(kDim, visible.width, visible.height);
    dim->setOpacity(kDimOpacity);
    dim->setPosition(origin);
    panel->addChild(dim);
    engine::ColorLayer* card = engine::ColorLayer::create(kCard, kCardSize.width, kCardSize.height);
    card->setPosition(origin.x + (visible.width - kCardSize.width) / 2,
                      origin.y + (visible.height - kCardSize.height) / 2);
    panel->addChild(card);
    addCaption(card, "REWARD VIDEO", 6, kTitle, 265);
    addCaption(card, "PLAYING", 4, kTitle, 190);
    addCaption(card, "REWARD 3 SINGLE CELLS", 3, kNote, 135);
    addProgressBar(card, seconds);
    return panel;
}

// Claims and swallows every touch that begins while the panel shows.
void takeEveryTouch(engine::Node* panel) {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->onBegan = [](const engine::Touch&) { return true; };
    listener->setSwallowTouches(true);
    engine::Stage::get().events().addTouchListener(listener, panel);
}

}  // namespace

void VideoScreen::show() {
    engine::Scene* scene = engine::Stage::get().getRunningScene();
    if (panel_ || !scene) return;
    engine::Node* panel = makePanel(std::chrono::duration<float>(length_).count());
    scene->addChild(panel, kVideoScreenZ);
    takeEveryTouch(panel);
    panel_ = panel;
    // The game stands still under the video, as under a real one; only the panel's bar moves.
    engine::Stage::get().holdAllBut(*panel);
}

void VideoScreen::hide() {
    if (!panel_) return;
    engine::Stage::get().releaseHold();
    panel_->removeFromParent();  // with clean-up: its action and its touch listener go too
    panel_.reset();
}

}  // namespace gridz::desktop

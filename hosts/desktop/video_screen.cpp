#include "video_screen.h"

#include <cmath>
#include <string>

#include "engine/actions.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "engine/stage.h"

namespace gridz::desktop {

namespace {

// The pause panel's colours: its header band in two blues over a navy body.
constexpr engine::Color4B kDim{0, 0, 0, 255};
constexpr std::uint8_t kDimOpacity = 190;
constexpr engine::Color4B kHeaderTop{63, 100, 207, 255};
constexpr engine::Color4B kHeaderBottom{50, 80, 167, 255};
constexpr engine::Color4B kBody{39, 45, 91, 255};
constexpr engine::Color4B kTrack{24, 28, 60, 255};
constexpr engine::Size kCardSize{600, 440};
constexpr float kHeaderHeight = 110;
constexpr engine::Size kBarSize{480, 28};
constexpr float kBarY = 150;

engine::ColorLayer* addBand(engine::Node* card, engine::Color4B colour, float y, float height) {
    engine::ColorLayer* band = engine::ColorLayer::create(colour, kCardSize.width, height);
    band->setPosition(0, y);
    card->addChild(band);
    return band;
}

// The title is the game's own video button, large, on the header band.
void addTitle(engine::Node* card) {
    addBand(card, kHeaderBottom, kCardSize.height - kHeaderHeight, kHeaderHeight / 2);
    addBand(card, kHeaderTop, kCardSize.height - kHeaderHeight / 2, kHeaderHeight / 2);
    if (engine::Sprite* icon = engine::Sprite::createWithFrame("res/btn_video.png")) {
        icon->setPosition(kCardSize.width / 2, kCardSize.height - kHeaderHeight / 2);
        icon->setScale(1.15f);
        card->addChild(icon);
    }
}

// The gift the video brings: three single cells, as the tray will hold them.
void addGift(engine::Node* card) {
    for (int k = -1; k <= 1; ++k) {
        engine::Sprite* cell = engine::Sprite::createWithFrame("res/7.png");
        if (!cell) continue;
        cell->setPosition(kCardSize.width / 2 + k * 90.0f, 250);
        card->addChild(cell);
    }
}

// The bar grows from its left end to full width over the video's length, in a sunken track.
void addProgressBar(engine::Node* card, float seconds) {
    const float left = (kCardSize.width - kBarSize.width) / 2;
    engine::ColorLayer* track = engine::ColorLayer::create(kTrack, kBarSize.width + 12, kBarSize.height + 12);
    track->setPosition(left - 6, kBarY - 6);
    card->addChild(track);
    engine::ColorLayer* bar = engine::ColorLayer::create(kVideoBarColour, kBarSize.width, kBarSize.height);
    bar->setPosition(6, 6);
    bar->setScaleX(0.0f);
    track->addChild(bar);
    bar->runAction(engine::ScaleTo::create(seconds, 1.0f, 1.0f));
}

// The seconds left, in the game's own digits, counting down under the bar.
void addCountdown(engine::Node* card, float seconds) {
    engine::DigitLabel* label = engine::DigitLabel::create("0", "number.png", 31, 35, '.');
    if (!label) return;
    label->setPosition(kCardSize.width / 2, 75);
    card->addChild(label);
    const int whole = static_cast<int>(std::ceil(seconds));
    label->setString(std::to_string(whole));
    // One action per second to come: each shows what is left from its moment on.
    for (int left = whole - 1; left >= 1; --left) {
        label->runAction(engine::Sequence::create(
            {engine::Wait::create(seconds - static_cast<float>(left)),
             engine::CallFunc::create([label, left] { label->setString(std::to_string(left)); })}));
    }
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
    engine::ColorLayer* card = engine::ColorLayer::create(kBody, kCardSize.width, kCardSize.height);
    card->setPosition(origin.x + (visible.width - kCardSize.width) / 2,
                      origin.y + (visible.height - kCardSize.height) / 2);
    panel->addChild(card);
    addTitle(card);
    addGift(card);
    addProgressBar(card, seconds);
    addCountdown(card, seconds);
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

/*
 * Holds the helpers that the first scene, the play screen and the overlays share. An overlay gets
 * its dimming mask here when shown, refits it to a new size and has it removed when hidden,
 * keeping the pointer in between. The device-class answers rest on sizes kept here until
 * forgetVisibleSize clears them.
 */
#include "pavoGameUtil.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/input.h"
#include "engine/stage.h"
#include "pavoSoundMgr.h"

namespace {

// The visible size each device-class function read on its first call.
std::optional<engine::Size> phoneSize;
std::optional<engine::Size> padSize;

engine::Size keptSize(std::optional<engine::Size>& kept) {
    if (!kept) kept = engine::Stage::get().getVisibleSize();
    return *kept;
}

float aspect(engine::Size s) {
    // Long side over short, so turning the device changes nothing: 1334 x 750 and 750 x 1334 both
    // give about 1.78.
    return s.width > s.height ? s.width / s.height : s.height / s.width;
}

}  // namespace

// The two limits leave a gap: 960 x 640 gives 1.5, which is neither phone nor pad.
bool pavoGameUtil::isPhoneSize(engine::Size visible) { return aspect(visible) > 1.51f; }
bool pavoGameUtil::isPadSize(engine::Size visible) { return aspect(visible) <= 1.49f; }
bool pavoGameUtil::isPhone() { return isPhoneSize(keptSize(phoneSize)); }
bool pavoGameUtil::isPad() { return isPadSize(keptSize(padSize)); }

void pavoGameUtil::forgetVisibleSize() {
    phoneSize.reset();
    padSize.reset();
}

long pavoGameUtil::seedFor(long seconds, long micros) {
    // Unsigned arithmetic wraps instead of overflowing. 3000 seconds and 0 micros make 3000000000,
    // whose low 32 bits read as signed are -1294967296.
    const auto wide = static_cast<std::uint64_t>(seconds) * 1000000u + static_cast<std::uint64_t>(micros);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
}

void pavoGameUtil::initRandSeed() {
    long seconds = 0;
    long micros = 0;
    engine::Stage::get().wallClock(seconds, micros);
    srand48(seedFor(seconds, micros));
}

engine::DigitLabel* pavoGameUtil::createNumberLabel() {
    return engine::DigitLabel::create("0", "number.png", 31, 35, '.');
}

std::string pavoGameUtil::formatScore(int score) { return std::to_string(score); }

engine::ColorLayer* pavoGameUtil::addTouchMask(engine::Node* overlay) {
    const engine::Size visible = engine::Stage::get().getVisibleSize();
    engine::ColorLayer* mask = engine::ColorLayer::create({0, 0, 0, 255}, visible.width, visible.height);
    mask->setOpacity(150);
    overlay->addChild(mask, -1);
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [](const engine::Touch&) { return true; };
    // The listener is tied to the mask, so it goes when the mask is removed.
    engine::Stage::get().events().addTouchListener(listener, mask);
    return mask;
}

void pavoGameUtil::fitTouchMask(engine::ColorLayer* mask) {
    if (mask) mask->setContentSize(engine::Stage::get().getVisibleSize());
}

engine::Vec2 pavoGameUtil::overlayPanelPosition() {
    const engine::Size window = engine::Stage::get().getWinSize();
    return {window.width * 0.5f, window.height * 0.5f + 80.0f};
}

void pavoGameUtil::removeTouchMask(engine::ColorLayer*& mask) {
    if (!mask) return;
    mask->removeFromParentAndCleanup(true);
    // This clears the caller's own pointer, so its next enter knows to add a new mask.
    mask = nullptr;
}

bool pavoGameUtil::pressButton(engine::ImageButton* sender, engine::TouchPhase type) {
    if (type == engine::TouchPhase::Ended || type == engine::TouchPhase::Cancelled) {
        sender->setScale(1.0f);
        return false;
    }
    // Any other phase is ignored, so one touch acts once, at its start.
    if (type != engine::TouchPhase::Began) return false;
    sender->setScale(0.8f);
    pavoSoundMgr::getInstance()->playBtn();
    return true;
}

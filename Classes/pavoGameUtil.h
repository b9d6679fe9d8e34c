#pragma once
// Small helpers the game shares: device class, the piece draw's seed, the number label, the
// overlays' dimming mask and their press-to-act buttons.
#include <string>

#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"

class pavoGameUtil {
public:
    // Each reads the visible size on its first call and keeps it.
    static bool isPhone();
    static bool isPad();
    // The rules themselves: long side over short side above 1.51 is a phone, at most 1.49 a pad.
    static bool isPhoneSize(engine::Size visible);
    static bool isPadSize(engine::Size visible);
    // Seeds lrand48 from the wall clock's seconds and microseconds.
    static void initRandSeed();
    // The seed for a wall-clock reading: low 32 bits of seconds * 1000000 + micros, signed.
    static long seedFor(long seconds, long micros);

    // The one kind of number display: "number.png", glyph cells 31 x 35 from ".", text "0".
    static engine::DigitLabel* createNumberLabel();
    // Scores are shown with "%d".
    static std::string formatScore(int score);
    // An overlay's dimming layer: black at opacity 150, the visible size, added to `overlay` at
    // z-order -1, with a swallowing listener that claims every touch.
    static engine::ColorLayer* addTouchMask(engine::Node* overlay);
    // The dimming layer covers the visible area as it is now.
    static void fitTouchMask(engine::ColorLayer* mask);
    // Where an overlay's panel is centred: 80 points above the design area's middle.
    static engine::Vec2 overlayPanelPosition();
    // Removes the dimming layer with its listener, if there is one, and clears the reference.
    static void removeTouchMask(engine::ColorLayer*& mask);

    // The overlays' buttons act on press: on began the button shrinks to 0.8 and the button sound
    // plays, and the answer is true (act now); ended or cancelled restore scale 1.0.
    static bool pressButton(engine::ImageButton* sender, engine::TouchPhase type);

    // A new design size (a relayout, a test) forgets the kept one.
    static void forgetVisibleSize();

    pavoGameUtil() = delete;
};

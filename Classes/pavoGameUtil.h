#pragma once
// Device class from the visible size's proportions, and the seeding of the piece draw.
#include <string>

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
    // Removes the dimming layer with its listener, if there is one, and clears the reference.
    static void removeTouchMask(engine::ColorLayer*& mask);

    // Tests that change the visible size forget the kept one.
    static void forgetVisibleSize();

    pavoGameUtil() = delete;
};

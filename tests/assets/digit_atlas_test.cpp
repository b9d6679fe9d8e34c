// The digit atlas: twelve crisp glyphs, each centred in its 31 x 35 cell, none bleeding over.
#include <algorithm>

#include "asset_support.h"

namespace assettest {
namespace {

constexpr int kW = 31, kH = 35;

struct Ink {
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1;  // inclusive bounds of bright, opaque pixels
};

Ink brightInk(const engine::Image& atlas, int cell) {
    Ink ink;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Rgba c = pixel(atlas, cell * kW + x, y);
            if (c.a < 0.5f || luminance(c) < 0.5f) continue;
            ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x), std::max(ink.y1, y)};
        }
    return ink;
}

TEST(DigitAtlas, EachGlyphIsInkedCentredAndInsideItsCell) {
    const engine::Image atlas = decodeResource("res/number.png");
    ASSERT_EQ(atlas.width, 12 * kW);
    ASSERT_EQ(atlas.height, kH);
    for (int cell = 0; cell < 12; ++cell) {
        const Ink ink = brightInk(atlas, cell);
        ASSERT_GE(ink.x1, ink.x0) << "cell " << cell << " is empty";
        EXPECT_NEAR((ink.x0 + ink.x1 + 1) * 0.5f, kW * 0.5f, 1.5f) << "cell " << cell;
        for (int y = 0; y < kH; ++y) {
            EXPECT_LT(pixel(atlas, cell * kW, y).a, 0.1f) << "cell " << cell << " touches its left edge";
            EXPECT_LT(pixel(atlas, cell * kW + kW - 1, y).a, 0.1f) << "cell " << cell << " touches its right edge";
        }
    }
}

TEST(DigitAtlas, DigitsShareOneHeightAndThePlusSitsInTheMiddle) {
    const engine::Image atlas = decodeResource("res/number.png");
    ASSERT_EQ(atlas.width, 12 * kW);
    const Ink zero = brightInk(atlas, 2);
    EXPECT_GE(zero.y1 - zero.y0 + 1, 22) << "digits are large enough to read";
    EXPECT_NEAR((zero.y0 + zero.y1 + 1) * 0.5f, kH * 0.5f, 2.0f);
    for (int cell = 3; cell < 12; ++cell) {
        const Ink ink = brightInk(atlas, cell);
        EXPECT_NEAR(ink.y0, zero.y0, 1) << "digit " << cell - 2;
        EXPECT_NEAR(ink.y1, zero.y1, 1) << "digit " << cell - 2;
    }
    // Cell 1 ("/") is drawn as the plus of a score pop-up: a symmetric cross, solid in the middle.
    const Ink plus = brightInk(atlas, 1);
    EXPECT_NEAR(plus.x1 - plus.x0, plus.y1 - plus.y0, 2);
    const Rgba middle = pixel(atlas, kW + (plus.x0 + plus.x1) / 2, (plus.y0 + plus.y1) / 2);
    EXPECT_GT(middle.a, 0.9f);
    EXPECT_LT(pixel(atlas, kW + plus.x0, plus.y0).a, 0.5f) << "corners of a plus are empty";
    // Cell 0 (".") sits on the baseline of the digits.
    EXPECT_NEAR(brightInk(atlas, 0).y1, zero.y1, 1);
}

}  // namespace
}  // namespace assettest

// The digit atlas: twelve crisp glyphs, each centred in its 31 x 35 cell, none bleeding over, wide
// enough that a number reads as one word, and legible on every board colour while a pop-up fades.
#include <algorithm>
#include <string>
#include <vector>

#include "asset_support.h"

namespace assettest {
namespace {

constexpr int kW = 31, kH = 35;

struct Ink {
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1;  // inclusive bounds of bright, opaque pixels
};

// Bounds of the pixels of a cell that pass `keep`.
template <class Keep>
Ink inkOf(const engine::Image& atlas, int cell, Keep keep) {
    Ink ink;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (!keep(pixel(atlas, cell * kW + x, y))) continue;
            ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x), std::max(ink.y1, y)};
        }
    return ink;
}

bool isFace(Rgba c) { return c.a >= 0.5f && luminance(c) >= 0.5f; }

Ink brightInk(const engine::Image& atlas, int cell) { return inkOf(atlas, cell, isFace); }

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

TEST(DigitAtlas, DigitsFillTheirCellsSoANumberReadsAsOneWord) {
    const engine::Image atlas = decodeResource("res/number.png");
    ASSERT_EQ(atlas.width, 12 * kW);
    for (int cell = 2; cell < 12; ++cell) {
        const Ink face = brightInk(atlas, cell);
        const Ink drawn = inkOf(atlas, cell, [](Rgba c) { return c.a >= 0.5f; });
        // Neighbouring faces at most 10 px apart, their dark rims at most 5 px.
        EXPECT_GE(face.x1 - face.x0 + 1, 21) << "digit " << cell - 2 << " is thin in its cell";
        EXPECT_GE(drawn.x1 - drawn.x0 + 1, 26) << "digit " << cell - 2 << " leaves a wide gap to the next";
        EXPECT_GE(face.y1 - face.y0 + 1, 25) << "digit " << cell - 2 << " is short in its cell";
    }
}

// Straight colour of `over` blended at `opacity` onto an opaque `under`, as the renderer composes.
Rgba over(Rgba top, float opacity, Rgba under) {
    const float a = top.a * opacity;
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

// A glyph drawn at `opacity` over an opaque colour: the mean of its face pixels and the mean of
// the ring two pixels outside the face (past the soft edge: its rim, or the backdrop where it has none).
struct Composed {
    Rgba face, rim;
    int faces = 0, rims = 0;
};

Composed compose(const engine::Image& atlas, int cell, float opacity, Rgba under) {
    auto at = [&](int x, int y) { return pixel(atlas, cell * kW + x, y); };
    auto add = [](Rgba& sum, Rgba c) { sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1}; };
    // Distance in pixels (the larger of the two axes) to the nearest face pixel, up to 3.
    auto ringDistance = [&](int x, int y) {
        for (int d = 1; d <= 2; ++d)
            for (int dy = -d; dy <= d; ++dy)
                for (int dx = -d; dx <= d; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < kW && ny < kH && isFace(at(nx, ny))) return d;
                }
        return 3;
    };
    Composed out;
    for (int y = 1; y < kH - 1; ++y)
        for (int x = 1; x < kW - 1; ++x) {
            const Rgba drawn = over(at(x, y), opacity, under);
            if (isFace(at(x, y))) {
                add(out.face, drawn);
                ++out.faces;
            } else if (ringDistance(x, y) == 2) {
                add(out.rim, drawn);
                ++out.rims;
            }
        }
    auto mean = [](Rgba sum, int n) { return n ? Rgba{sum.r / n, sum.g / n, sum.b / n, 1} : Rgba{}; };
    return {mean(out.face, out.faces), mean(out.rim, out.rims), out.faces, out.rims};
}

float contrast(Rgba p, Rgba q) {
    const float lp = luminance(p), lq = luminance(q);
    return (std::max(lp, lq) + 0.05f) / (std::min(lp, lq) + 0.05f);
}

class PopUpText : public AtlasTest {};

TEST_F(PopUpText, StaysLegibleOnEveryBoardColourWhileItFades) {
    ASSERT_TRUE(loaded);
    const engine::Image digits = decodeResource("res/number.png");
    const engine::Image cells = decodeResource("res/all_image.png");
    const engine::Image board = decodeResource("res/bg_tetris.png");
    ASSERT_GT(board.width, 0);
    std::vector<std::pair<std::string, Rgba>> backdrops = {{"an empty well", pixel(board, 42, board.height - 45)}};
    for (int k = 1; k <= 7; ++k) {
        const std::string name = "res/" + std::to_string(k) + ".png";
        backdrops.emplace_back(name, centrePixel(cells, name));
    }
    // The pop-up ("+" and digits) fades out whole: face and rim lose opacity together.
    for (int cell : {1, 2, 3, 10}) {
        for (const auto& [what, under] : backdrops)
            for (float opacity : {1.0f, 0.75f, 0.5f}) {
                const Composed c = compose(digits, cell, opacity, under);
                ASSERT_GT(c.faces, 40) << "cell " << cell;
                const float needed = opacity >= 1 ? 7.0f : opacity >= 0.75f ? 4.0f : 2.0f;
                EXPECT_GE(contrast(c.face, c.rim), needed) << "cell " << cell << " on " << what << " at opacity " << opacity;
            }
    }
}

}  // namespace
}  // namespace assettest

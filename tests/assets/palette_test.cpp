// Piece colours stay apart for every player, measured on the cell images as drawn; preview and veil
// are translucent as they must be.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "asset_support.h"
#include "colour_vision.h"

namespace assettest {
namespace {

class CellColours : public AtlasTest {
protected:
    static const engine::Image& atlas() {
        static const engine::Image image = decodeResource("res/all_image.png");
        return image;
    }
    static Rgba centreOf(const std::string& name) { return centrePixel(atlas(), name); }
    // The colour a cell's face shows from arm's length: the mean, in linear light, of its face
    // pixels (inside the rounded corners, above the darker rim along the bottom).
    static LinearRgb faceOf(const std::string& name) {
        const engine::Rect r = frame(name).rect;
        const int x0 = static_cast<int>(r.minX()), y0 = static_cast<int>(r.minY());
        const int w = static_cast<int>(r.size.width), h = static_cast<int>(r.size.height);
        const int inset = w / 6, rim = h / 10;
        LinearRgb sum;
        int n = 0;
        for (int y = y0 + inset / 2; y < y0 + h - rim; ++y)
            for (int x = x0 + inset; x < x0 + w - inset; ++x) {
                const Rgba c = pixel(atlas(), x, y);
                sum = {sum.r + srgbToLinear(c.r), sum.g + srgbToLinear(c.g), sum.b + srgbToLinear(c.b)};
                ++n;
            }
        return {sum.r / n, sum.g / n, sum.b / n};
    }
};

// The closest two of the seven piece colours as seen with one vision type.
struct ClosestPair {
    double difference = 1e9;
    int a = 0, b = 0;
};

TEST(ColourDifference, Ciede2000MatchesPublishedReferencePairs) {
    // Pairs 1, 17, 25 and 34 of Sharma, Wu and Dalal's test data.
    struct Case {
        Lab p, q;
        double expected;
    };
    const Case cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ciede2000(c.p, c.q), c.expected, 1e-4);
        EXPECT_NEAR(ciede2000(c.q, c.p), c.expected, 1e-4) << "symmetric";
    }
    // White and black are seen alike by every vision type: the matrices keep greys grey.
    for (Vision v : kVisions) EXPECT_NEAR(seenDifference({1, 1, 1}, {0, 0, 0}, v), 100, 1e-3) << visionName(v);
}

TEST_F(CellColours, EveryTwoPieceColoursStayApartForEveryVisionType) {
    ASSERT_TRUE(loaded);
    std::array<LinearRgb, 7> faces;
    for (int k = 1; k <= 7; ++k) faces[static_cast<std::size_t>(k - 1)] = faceOf("res/" + std::to_string(k) + ".png");
    for (Vision v : kVisions) {
        ClosestPair closest;
        for (int a = 0; a < 7; ++a)
            for (int b = a + 1; b < 7; ++b) {
                const double d = seenDifference(faces[static_cast<std::size_t>(a)], faces[static_cast<std::size_t>(b)], v);
                if (d < closest.difference) closest = {d, a + 1, b + 1};
            }
        const double needed = v == Vision::Normal ? 20 : 12;
        std::printf("piece colours, %s: closest pair %d and %d at %.1f CIEDE2000 (at least %.0f)\n", visionName(v),
                    closest.a, closest.b, closest.difference, needed);
        EXPECT_GE(closest.difference, needed)
            << "with " << visionName(v) << " colours " << closest.a << " and " << closest.b << " look alike";
    }
}

TEST_F(CellColours, LightnessCarriesPartOfTheDifference) {
    // Colour-blind players lean on lightness: the faces span a wide range of it, darkest to lightest.
    double lo = 100, hi = 0;
    for (int k = 1; k <= 7; ++k) {
        const double l = toLab(faceOf("res/" + std::to_string(k) + ".png")).l;
        lo = std::min(lo, l);
        hi = std::max(hi, l);
    }
    EXPECT_GE(hi - lo, 35) << "lightness from " << lo << " to " << hi;
}

TEST_F(CellColours, PieceCellsAreOpaqueAndBright) {
    for (int k = 1; k <= 7; ++k) {
        const Rgba c = centreOf("res/" + std::to_string(k) + ".png");
        EXPECT_EQ(c.a, 1.0f) << k;
        EXPECT_GT(std::max({c.r, c.g, c.b}), 0.6f) << k << " reads on the dark board";
    }
}

TEST_F(CellColours, PreviewIsSoftAndVeilIsATranslucentDarkGrey) {
    const Rgba preview = centreOf("res/0.png");
    EXPECT_GT(preview.a, 0.15f);
    EXPECT_LT(preview.a, 0.6f);
    const Rgba veil = centreOf("res/8.png");
    EXPECT_GT(veil.a, 0.5f);
    EXPECT_LT(veil.a, 0.9f);
    EXPECT_LT(luminance(veil), 0.05f);
    EXPECT_LT(std::max({veil.r, veil.g, veil.b}) - std::min({veil.r, veil.g, veil.b}), 0.08f) << "grey";
}

}  // namespace
}  // namespace assettest

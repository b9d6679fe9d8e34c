// Piece colours stay apart in hue and lightness; preview and veil are translucent as they must be.
#include <algorithm>
#include <cmath>
#include <string>

#include "asset_support.h"

namespace assettest {
namespace {

class CellColours : public AtlasTest {
protected:
    static Rgba centreOf(const std::string& name) {
        static const engine::Image atlas = decodeResource("res/all_image.png");
        const engine::Rect r = frame(name).rect;
        return pixel(atlas, static_cast<int>(r.minX() + r.size.width * 0.5f),
                     static_cast<int>(r.minY() + r.size.height * 0.5f));
    }
};

float hueDegrees(Rgba c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    const float d = hi - lo;
    if (d <= 0) return 0;
    float h = hi == c.r ? std::fmod((c.g - c.b) / d, 6.0f) : hi == c.g ? (c.b - c.r) / d + 2 : (c.r - c.g) / d + 4;
    h *= 60;
    return h < 0 ? h + 360 : h;
}

TEST_F(CellColours, SevenPieceColoursDifferInHueAndInLuminance) {
    for (int a = 1; a <= 7; ++a)
        for (int b = a + 1; b <= 7; ++b) {
            const Rgba ca = centreOf("res/" + std::to_string(a) + ".png");
            const Rgba cb = centreOf("res/" + std::to_string(b) + ".png");
            const float la = luminance(ca), lb = luminance(cb);
            const float contrast = (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
            const float dh = std::abs(hueDegrees(ca) - hueDegrees(cb));
            EXPECT_GE(contrast, 1.2f) << "colours " << a << " and " << b << " are too close in lightness";
            EXPECT_GE(std::min(dh, 360 - dh), 20.0f) << "colours " << a << " and " << b << " are too close in hue";
        }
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

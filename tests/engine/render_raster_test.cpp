#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/assets.h"
#include "engine/render.h"
#include "engine/view.h"
#include "render_test_support.h"

namespace {

using engine::Affine;
using engine::Color4B;
using engine::Framebuffer;
using engine::Quad;

// Design points equal pixels, y flipped, in a frame `height` pixels tall.
Affine flipY(int height) { return {1, 0, 0, -1, 0, static_cast<float>(height)}; }

Framebuffer blackFrame(int w, int h) {
    Framebuffer frame;
    frame.resize(w, h);
    frame.clear({0, 0, 0, 255});
    return frame;
}

engine::Texture textureOf(int w, int h, std::vector<std::uint8_t> rgba) {
    return engine::Texture(engine::Image{w, h, std::move(rgba)});
}

Quad texturedQuad(const engine::Texture& texture, float x, float y, float scaleX, float scaleY) {
    Quad quad;
    quad.texture = &texture;
    quad.source = engine::Rect(0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height()));
    quad.size = quad.source.size;
    quad.transform = Affine{scaleX, 0, 0, scaleY, x, y};
    return quad;
}

Quad solidQuad(Color4B colour, float x, float y, float w, float h, float opacity = 1.0f) {
    Quad quad;
    quad.color = colour;
    quad.size = {w, h};
    quad.transform = Affine::translation(x, y);
    quad.opacity = opacity;
    return quad;
}

// A black | white pair stretched four times: pixel centres fall between the two texels.
TEST(RasterSampling, ScaledQuadsBlendNeighbouringTexelsBilinearly) {
    const auto texture = textureOf(2, 1, {0, 0, 0, 255, 255, 255, 255, 255});
    Framebuffer frame = blackFrame(8, 1);
    engine::rasterize({texturedQuad(texture, 0, 0, 4, 1)}, flipY(1), frame);
    // Pixel 3: texel coordinate 0.875, 0.375 of the way from texel 0 to 1 -> 255 * 96 / 256.
    const int expected[] = {0, 0, 31, 95, 159, 223, 255, 255};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(frame.at(x, 0).r, expected[x]) << x;

    // The same along y, upside down in memory: texel row 0 is the top of the quad.
    const auto column = textureOf(1, 2, {255, 255, 255, 255, 0, 0, 0, 255});
    Framebuffer tall = blackFrame(1, 8);
    engine::rasterize({texturedQuad(column, 0, 0, 1, 4)}, flipY(8), tall);
    const int downwards[] = {255, 255, 223, 159, 95, 31, 0, 0};
    for (int y = 0; y < 8; ++y) EXPECT_EQ(tall.at(0, y).r, downwards[y]) << y;
}

TEST(RasterSampling, UnscaledQuadsCopyTexelsExactlyWhereverTheySit) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 9; ++i) rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i * 20), 7, 9, 255});
    const auto texture = textureOf(3, 3, rgba);
    for (const float x : {2.0f, 2.5f, 2.3f}) {  // a 3-wide sprite centred on a whole point sits at .5
        Framebuffer frame = blackFrame(8, 8);
        engine::rasterize({texturedQuad(texture, x, 2, 1, 1)}, flipY(8), frame);
        const int left = static_cast<int>(std::ceil(x - 0.5f));
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(frame.at(left + i % 3, 3 + i / 3).r, i * 20) << "x " << x << " texel " << i;
        }
        EXPECT_EQ(frame.at(left - 1, 4).r, 0);
        EXPECT_EQ(frame.at(left + 3, 4).r, 0);
    }
}

TEST(RasterBlending, OpacityTintAndAlphaBlendOverTheFrame) {
    const auto half = textureOf(1, 1, {255, 255, 255, 128});
    const struct {
        const char* name;
        Quad quad;
        Color4B expected;
    } cases[] = {
        {"opaque solid", solidQuad({10, 20, 30, 255}, 0, 0, 1, 1), {10, 20, 30, 255}},
        {"solid at half opacity", solidQuad({200, 100, 0, 255}, 0, 0, 1, 1, 0.5f), {100, 50, 0, 255}},
        {"solid with no opacity", solidQuad({200, 100, 0, 255}, 0, 0, 1, 1, 0.0f), {0, 0, 0, 255}},
        {"half-transparent texel", texturedQuad(half, 0, 0, 1, 1), {128, 128, 128, 255}},
        {"half-transparent texel faded", [&] { Quad q = texturedQuad(half, 0, 0, 1, 1); q.opacity = 0.5f; return q; }(),
         {64, 64, 64, 255}},
        {"tinted red", [&] { Quad q = texturedQuad(half, 0, 0, 1, 1); q.color = {255, 0, 0, 255}; return q; }(),
         {128, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        Framebuffer frame = blackFrame(1, 1);
        engine::rasterize({c.quad}, flipY(1), frame);
        EXPECT_EQ(frame.at(0, 0), c.expected) << c.name;
    }
    // Over white rather than black: the destination shows through the remaining alpha.
    Framebuffer white;
    white.resize(1, 1);
    white.clear({255, 255, 255, 255});
    engine::rasterize({solidQuad({0, 0, 0, 255}, 0, 0, 1, 1, 0.25f)}, flipY(1), white);
    EXPECT_EQ(white.at(0, 0), (Color4B{191, 191, 191, 255}));
}

// Rotated frames are stored turned a quarter clockwise; drawn, they come out upright.
TEST(RasterAtlas, RotatedFramesAreDrawnUpright) {
    engine::Resources resources;
    resources.setRoot(enginetest::dataDir());
    engine::TextureCache textures(resources);
    engine::AtlasCache atlases(resources, textures);
    ASSERT_TRUE(atlases.load("sheets/atlas.plist"));
    const engine::SpriteFrame* turned = atlases.find("turned");
    ASSERT_NE(turned, nullptr);
    Quad quad;
    quad.texture = turned->texture.get();
    quad.source = turned->rect;
    quad.rotated = true;
    quad.size = turned->rect.size;
    for (const float scale : {1.0f, 2.0f}) {
        quad.transform = Affine::scaling(scale, scale);
        Framebuffer frame = blackFrame(6, 4);
        engine::rasterize({quad}, flipY(static_cast<int>(2 * scale)), frame);
        for (int iy = 0; iy < 2; ++iy) {
            for (int ix = 0; ix < 3; ++ix) {
                // Image pixel (ix, iy) is stored at texel (4 + 1 - iy, ix): colour (32 x, 32 y, 200).
                const Color4B expected{static_cast<std::uint8_t>(32 * (5 - iy)), static_cast<std::uint8_t>(32 * ix), 200, 255};
                const int px = static_cast<int>(ix * scale), py = static_cast<int>(iy * scale);
                if (scale == 1.0f) {
                    EXPECT_EQ(frame.at(px, py), expected) << ix << "," << iy;
                } else {  // bilinear at 2x: the first pixel of each block is a quarter off
                    EXPECT_NEAR(frame.at(px, py).b, 200, 1);
                }
            }
        }
    }
}

// The per-pixel path (any transform) and the axis-aligned path agree on an almost-straight quad.
TEST(RasterPaths, TransformedAndAxisAlignedPathsAgree) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 16; ++i) {
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 8),
                                 static_cast<std::uint8_t>(i * 5), static_cast<std::uint8_t>(i % 3 ? 255 : 100)});
    }
    const auto texture = textureOf(4, 4, rgba);
    Quad straight = texturedQuad(texture, 3.3f, 2.2f, 2.5f, 1.75f);
    straight.opacity = 0.8f;
    Quad skewed = straight;
    skewed.transform.b = 1e-7f;  // not exactly axis-aligned: takes the general path
    Framebuffer a = blackFrame(16, 12), b = blackFrame(16, 12);
    engine::rasterize({straight}, flipY(12), a);
    engine::rasterize({skewed}, flipY(12), b);
    int covered = 0;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            const Color4B pa = a.at(x, y), pb = b.at(x, y);
            EXPECT_LE(std::abs(pa.r - pb.r) + std::abs(pa.g - pb.g) + std::abs(pa.b - pb.b), 3) << x << "," << y;
            covered += pa.g != 0;
        }
    }
    EXPECT_EQ(covered, 10 * 7);  // 4 x 2.5 by 4 x 1.75 pixels
}

// A pixel is covered exactly when its centre lies inside the turned rectangle.
TEST(RasterPaths, RotatedQuadsCoverThePixelsWhoseCentresTheyContain) {
    const double pi = std::acos(-1.0);
    for (const double degrees : {30.0, 45.0, 200.0}) {
        const double c = std::cos(degrees * pi / 180.0), s = std::sin(degrees * pi / 180.0);
        Quad quad = solidQuad({255, 255, 255, 255}, 0, 0, 20, 10);
        // Turned about the quad's centre, placed at the frame's centre (32, 32).
        const Affine rotation{static_cast<float>(c), static_cast<float>(s), static_cast<float>(-s),
                              static_cast<float>(c), 32, 32};
        quad.transform = rotation * Affine::translation(-10, -5);
        Framebuffer frame = blackFrame(64, 64);
        engine::rasterize({quad}, flipY(64), frame);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const double dx = x + 0.5 - 32, dy = 64 - (y + 0.5) - 32;
                const double u = c * dx + s * dy + 10, v = -s * dx + c * dy + 5;
                const double margin = std::min({std::fabs(u), std::fabs(u - 20), std::fabs(v), std::fabs(v - 10)});
                if (margin < 1e-3) continue;  // on an edge: either answer is right
                const bool inside = u > 0 && u < 20 && v > 0 && v < 10;
                EXPECT_EQ(frame.at(x, y).r, inside ? 255 : 0) << degrees << " at " << x << "," << y;
            }
        }
    }
}

TEST(RasterPaths, QuadsOutsideOrDegenerateAreClippedOrSkipped) {
    const auto texture = textureOf(1, 1, {9, 9, 9, 255});
    const float huge = 1e30f;
    const Quad cases[] = {
        solidQuad({255, 0, 0, 255}, -5, -5, 7, 7),            // reaches two pixels into the corner
        solidQuad({255, 0, 0, 255}, -huge, -huge, 2 * huge, 2 * huge),
        solidQuad({255, 0, 0, 255}, 100, 100, 5, 5),          // wholly outside
        solidQuad({255, 0, 0, 255}, 0, 0, 0, 5),              // no width
        solidQuad({255, 0, 0, 255}, 0, 0, NAN, 5),
        [&] { Quad q = texturedQuad(texture, 1, 1, 1, 1); q.transform.tx = NAN; return q; }(),
        [&] { Quad q = texturedQuad(texture, 1, 1, 1, 1); q.source = {5, 5, 3, 3}; return q; }(),  // off the texture
        [&] { Quad q = texturedQuad(texture, 0, 0, huge, huge); q.transform.b = 0.5f; return q; }(),
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Framebuffer frame = blackFrame(8, 8);
        engine::rasterize({cases[i]}, flipY(8), frame);  // must neither crash nor write outside
    }
    Framebuffer frame = blackFrame(8, 8);
    engine::rasterize({cases[0]}, flipY(8), frame);
    EXPECT_EQ(frame.at(1, 7).r, 255);
    EXPECT_EQ(frame.at(2, 7).r, 0);
    EXPECT_EQ(frame.at(1, 5).r, 0);
}

// Random quads, many far outside any sensible range: every texel read and pixel write must stay in
// bounds (the sanitizer build checks), whatever the transform, source rectangle or size.
TEST(RasterPaths, RandomQuadsStayInBounds) {
    std::vector<std::uint8_t> rgba(5 * 3 * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 37);
    const auto texture = textureOf(5, 3, rgba);
    std::uint32_t state = 99;  // fixed seed
    auto next = [&state](float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    Framebuffer frame = blackFrame(13, 9);
    for (int round = 0; round < 3000; ++round) {
        const float reach = round % 3 == 0 ? 1e6f : 20.0f;
        Quad quad;
        quad.texture = round % 4 == 0 ? nullptr : &texture;
        quad.source = {next(-3, 6), next(-3, 4), next(-1, 8), next(-1, 6)};
        quad.rotated = round % 2 == 0;
        quad.size = {next(-1, 30), next(-1, 30)};
        quad.transform = {next(-3, 3), round % 5 ? 0.0f : next(-2, 2), round % 5 ? 0.0f : next(-2, 2),
                          next(-3, 3), next(-reach, reach), next(-reach, reach)};
        quad.opacity = next(-0.5f, 1.5f);
        quad.color = {static_cast<std::uint8_t>(next(0, 255)), 255, 255, static_cast<std::uint8_t>(next(0, 255))};
        engine::rasterize({quad}, flipY(9), frame);
    }
    for (std::uint32_t p : frame.pixels) EXPECT_EQ(p >> 24, 255u);  // still opaque everywhere
}

TEST(SoftwareRendererTest, DrawsIntoAFrameOfTheViewsSizeClearedToBlack) {
    engine::View view("test");
    view.setFrameSize(20, 10);
    view.setDesignResolutionSize(40, 20, engine::ResolutionPolicy::ShowAll);
    engine::SoftwareRenderer renderer;
    renderer.present({solidQuad({0, 255, 0, 255}, 0, 0, 20, 20)}, view);  // the left half of the design
    const Framebuffer& frame = renderer.framebuffer();
    ASSERT_EQ(frame.width, 20);
    ASSERT_EQ(frame.height, 10);
    EXPECT_EQ(frame.at(9, 5), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(frame.at(10, 5), (Color4B{0, 0, 0, 255}));
    renderer.present({solidQuad({0, 0, 255, 255}, 0, 0, 40, 20)}, view);  // covers all: no clear needed
    EXPECT_EQ(renderer.framebuffer().at(0, 0), (Color4B{0, 0, 255, 255}));
    renderer.present({}, view);
    EXPECT_EQ(renderer.framebuffer().at(0, 0), (Color4B{0, 0, 0, 255}));
}

// A frame of another shape than the design: the bars stay black whatever lies outside the design
// area (a panel parked off screen, a background larger than the design), frame after frame.
TEST(SoftwareRendererTest, NothingIsDrawnOutsideTheViewport) {
    engine::View view("test");
    view.setFrameSize(40, 20);
    view.setDesignResolutionSize(10, 10, engine::ResolutionPolicy::ShowAll);  // viewport x 10..30
    const Color4B black{0, 0, 0, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255};
    const engine::DrawList frames[] = {
        {solidQuad(red, -30, -30, 100, 100)},                                 // covers the whole frame
        {solidQuad(green, 0, 0, 10, 10), solidQuad(red, -12, 2, 11, 6)},     // parked left of the design
        {solidQuad(green, 0, 0, 10, 10), solidQuad(red, 9, -5, 20, 20)},     // straddling the right edge
    };
    engine::SoftwareRenderer renderer;
    for (const engine::DrawList& list : frames) {
        renderer.present(list, view);
        const Framebuffer& frame = renderer.framebuffer();
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (x >= 10 && x < 30) continue;
                ASSERT_EQ(frame.at(x, y), black) << "pixel " << x << "," << y;
            }
        }
        EXPECT_NE(frame.at(10, 10), black);
        EXPECT_NE(frame.at(29, 10), black);
    }
    EXPECT_EQ(renderer.framebuffer().at(29, 10), red);
}

TEST(WritePngTest, WritesTheSameBytesEveryTimeAndReadsBack) {
    Framebuffer frame = blackFrame(5, 3);
    engine::rasterize({solidQuad({250, 120, 3, 255}, 1, 1, 3, 1)}, flipY(3), frame);
    const auto dir = std::filesystem::temp_directory_path();
    const auto first = dir / "gridz_png_first.png", second = dir / "gridz_png_second.png";
    ASSERT_TRUE(engine::writePng(frame, first));
    ASSERT_TRUE(engine::writePng(frame, second));
    const auto bytes = enginetest::fileBytes(first);
    EXPECT_EQ(bytes, enginetest::fileBytes(second));
    const auto image = engine::decodeImage(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 5);
    EXPECT_EQ(std::vector<std::uint8_t>(image->rgba.begin() + (5 + 2) * 4, image->rgba.begin() + (5 + 2) * 4 + 4),
              (std::vector<std::uint8_t>{250, 120, 3, 255}));
    std::filesystem::remove(first);
    std::filesystem::remove(second);
    enginetest::LogCapture log;
    EXPECT_FALSE(engine::writePng(Framebuffer{}, first));
    EXPECT_FALSE(engine::writePng(frame, dir / "no such folder" / "x.png"));
}

}  // namespace

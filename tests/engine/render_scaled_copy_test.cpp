// Sprites at a steady scale drawn 1:1 from copies resampled once: they must look like the per-pixel
// reference, cover the same pixels, and the copies must stay few, bounded and current.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets.h"
#include "engine/render.h"
#include "engine/sprite.h"
#include "engine/backend/paint.h"
#include "render/scaled_textures.h"
#include "stage_fixture.h"

namespace {

using engine::Affine;
using engine::Color4B;
using engine::Framebuffer;
using engine::Quad;

// Root-mean-square difference of the colour channels, 0 (alike) to 1.
double rmse(const Framebuffer& a, const Framebuffer& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const double d = static_cast<double>((a.pixels[i] >> shift) & 255u) - ((b.pixels[i] >> shift) & 255u);
            sum += d * d;
        }
    }
    return std::sqrt(sum / (3.0 * static_cast<double>(a.pixels.size()))) / 255.0;
}

Framebuffer reference(const engine::DrawList& list, const Affine& designToPixel, int w, int h) {
    Framebuffer frame;
    frame.resize(w, h);
    frame.clear({0, 0, 0, 255});
    engine::rasterize(list, designToPixel, frame);
    return frame;
}

// A smooth texture with a sharp edge in it, half of it translucent.
engine::Texture gradient(int w, int h) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool edge = x == w / 2;
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 255 / w), static_cast<std::uint8_t>(y * 255 / h),
                                     static_cast<std::uint8_t>(edge ? 255 : 40), static_cast<std::uint8_t>(y < h / 2 ? 255 : 160)});
        }
    }
    return engine::Texture(engine::Image{w, h, std::move(rgba)});
}

Quad quadOf(const engine::Texture& texture, float x, float y) {
    Quad quad;
    quad.texture = &texture;
    quad.source = engine::Rect(0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height()));
    quad.size = quad.source.size;
    quad.transform = Affine::translation(x, y);
    return quad;
}

// The game's own artwork laid out like its play screen, at a tall phone's frame: the background,
// the board, a 10 x 10 grid of cells at fractional pixel places, a shrunk button and a faded cell. Drawn through copies it stays within a small distance of the per-pixel reference.
class ScaledArtwork : public enginetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        auto view = std::make_unique<engine::View>("copies");
        view->setFrameSize(1170, 2532);
        view->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::ShowAll);
        stage().setView(std::move(view));
        stage().resources().setRoot(GRIDZ_RESOURCES);
        stage().resources().addSearchPath("res");
        ASSERT_TRUE(stage().atlases().load("all_image.plist"));
    }

    void add(engine::Sprite* sprite, float x, float y, float scale = 1, std::uint8_t opacity = 255) {
        ASSERT_TRUE(sprite->hasImage());
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        sprite->setOpacity(opacity);
        scene->addChild(sprite);
    }
};

TEST_F(ScaledArtwork, AFrameDrawnFromCopiesLooksLikeThePerPixelReference) {
    add(engine::Sprite::create("bg.jpg"), 375, 667);
    add(engine::Sprite::create("bg_tetris.png"), 375, 700);
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            add(engine::Sprite::createWithFrame("res/" + std::to_string((i + j) % 9) + ".png"), 52.3f + 71.7f * i,
                377.1f + 71.7f * j);
        }
    }
    add(engine::Sprite::createWithFrame("res/btn_pause.png"), 80, 1250, 0.7f);
    add(engine::Sprite::createWithFrame("res/1.png"), 300, 150, 1, 128);

    const engine::DrawList list = stage().buildDrawList();
    const engine::View& view = *stage().getView();
    engine::SoftwareRenderer renderer;
    renderer.present(list, view);
    renderer.redrawAll();
    renderer.present(list, view);  // every steady quad seen before: drawn from its copy
    const Framebuffer expected = reference(list, view.designToFrame(), 1170, 2532);
    const double distance = rmse(renderer.framebuffer(), expected);
    EXPECT_GT(distance, 0.0) << "the copies were not used";
    EXPECT_LE(distance, 0.01);
}

// Wherever a copy lands, even partly off the frame, it covers exactly the pixels the per-pixel path
// covers. At a whole scale on whole pixels the two sample alike, so any misplacement shows; at a
// fractional place the copy may be up to half a pixel off, which only its sharp edge shows much.
TEST(ScaledCopies, CoverTheSamePixelsAsThePerPixelPathWhereverTheySit) {
    const engine::Texture texture = gradient(24, 16);
    const Affine fractional{1.56f, 0, 0, -1.56f, 0, 60}, whole{2, 0, 0, -2, 0, 60};
    const struct {
        Affine designToPixel;
        float x, y;
        int maxDifference;
        float opacity = 1;
        Color4B tint{};
    } cases[] = {
        {whole, 1.5f, 10, 0},     {whole, -3.5f, 20.5f, 0}, {whole, 20.5f, -2, 0},
        {whole, 1.5f, 10, 0, 0.5f}, {whole, 1.5f, 10, 0, 1, {255, 128, 0, 200}},
        {fractional, 3, 10, 110}, {fractional, 3.3f, 10.45f, 110}, {fractional, 3.77f, 30, 110},
        {fractional, -5.4f, -2.6f, 110}, {fractional, 20.2f, 10, 110},
    };
    const Color4B marker{1, 2, 3, 255};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y << ", scale " << c.designToPixel.a);
        Quad quad = quadOf(texture, c.x, c.y);
        quad.opacity = c.opacity;
        quad.color = c.tint;
        Framebuffer expected;
        expected.resize(48, 60);
        expected.clear(marker);
        engine::rasterize({quad}, c.designToPixel, expected);
        Framebuffer got;
        got.resize(48, 60);
        got.clear(marker);
        engine::raster::Target target{got.pixels.data(), got.width, got.height};
        engine::raster::ScaledTextures copies;
        engine::raster::Scratch scratch;
        const Affine localToPixel = c.designToPixel * quad.transform;
        const engine::raster::PixelBox box = engine::raster::coveredBox(quad, localToPixel, target);
        const engine::raster::Paint paint = engine::raster::makePaint(quad);
        copies.beginFrame(c.designToPixel, 1u << 20);
        EXPECT_FALSE(copies.draw(quad, localToPixel, box, paint, target, scratch)) << "seen once only";
        EXPECT_TRUE(copies.draw(quad, localToPixel, box, paint, target, scratch));
        int worst = 0;
        for (int py = 0; py < 60; ++py) {
            for (int px = 0; px < 48; ++px) {
                const Color4B e = expected.at(px, py), g = got.at(px, py);
                ASSERT_EQ(e == marker, g == marker) << "coverage differs at " << px << "," << py;
                worst = std::max({worst, std::abs(e.r - g.r), std::abs(e.g - g.g), std::abs(e.b - g.b)});
            }
        }
        EXPECT_LE(worst, c.maxDifference);
    }
}

class CopyCache : public testing::Test {
protected:
    // One frame through `designToPixel` drawing `quads`; the number of them drawn from copies.
    int frame(const std::vector<Quad>& quads, const Affine& designToPixel = {2, 0, 0, -2, 0, 64},
              std::size_t budget = 1u << 20) {
        engine::raster::Target target{pixels.data(), 64, 64};
        copies.beginFrame(designToPixel, budget);
        int drawn = 0;
        for (const Quad& quad : quads) {
            const Affine localToPixel = designToPixel * quad.transform;
            drawn += copies.draw(quad, localToPixel, engine::raster::coveredBox(quad, localToPixel, target),
                                 engine::raster::makePaint(quad), target, scratch);
        }
        copies.endFrame();
        EXPECT_LE(copies.bytes(), budget);
        return drawn;
    }

    engine::Texture texture = gradient(8, 8);
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(64 * 64, 0xFF000000u);
    engine::raster::ScaledTextures copies;
    engine::raster::Scratch scratch;
};

TEST_F(CopyCache, ASteadyScaleGetsOneCopyAndAnAnimatedOneNone) {
    const Quad steady = quadOf(texture, 1, 1);
    EXPECT_EQ(frame({steady}), 0);
    EXPECT_EQ(frame({steady}), 1);
    EXPECT_EQ(frame({steady, quadOf(texture, 12, 12)}), 2) << "one copy serves every place";
    EXPECT_EQ(copies.copies(), 1u);

    for (int k = 0; k < 10; ++k) {
        Quad growing = quadOf(texture, 30, 30);
        growing.transform.a = growing.transform.d = 0.5f + 0.05f * static_cast<float>(k);
        EXPECT_EQ(frame({growing}), 0) << k;
    }
    EXPECT_EQ(copies.copies(), 1u) << "none for the animated scale";

    Quad unit = quadOf(texture, 1, 1);
    unit.transform.a = unit.transform.d = 0.5f;  // 1:1 in pixels: the direct path needs no copy
    EXPECT_EQ(frame({unit}) + frame({unit}), 0);
}

TEST_F(CopyCache, CopiesAreDroppedForANewViewScaleAndKeptWithinTheirBudget) {
    const Quad steady = quadOf(texture, 1, 1);
    frame({steady});
    frame({steady});
    ASSERT_EQ(copies.copies(), 1u);
    EXPECT_EQ(frame({steady}, {3, 0, 0, -3, 0, 64}), 0);
    EXPECT_EQ(copies.copies(), 0u);
    EXPECT_EQ(copies.bytes(), 0u);

    // Room for one 16 x 16 copy: the second steady texture waits for it.
    const engine::Texture other = gradient(8, 8);
    const std::vector<Quad> both{quadOf(texture, 1, 1), quadOf(other, 12, 12)};
    frame(both, {2, 0, 0, -2, 0, 64}, 16 * 16 * 4);
    EXPECT_EQ(frame(both, {2, 0, 0, -2, 0, 64}, 16 * 16 * 4), 1);
    EXPECT_EQ(copies.copies(), 1u);
}

}  // namespace

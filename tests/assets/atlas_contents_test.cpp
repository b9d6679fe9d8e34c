// The committed atlas and images load through the engine and hold everything the game names.
#include <string>

#include "asset_support.h"

namespace assettest {
namespace {

// The first test also compares the length of this list with the atlas size, so a frame added to or
// dropped from the atlas needs the same change here, and a name listed twice would upset the
// count.
const char* const kFrames[] = {
    "res/0.png",         "res/1.png",         "res/2.png",           "res/3.png",
    "res/4.png",         "res/5.png",         "res/6.png",           "res/7.png",
    "res/8.png",         "res/bg_video.png",  "res/btn_video.png",   "res/bg_top.png",
    "res/btn_pause.png", "res/btn_start.png", "res/btn_music_off.png", "res/btn_music_on.png",
    "res/btn_music_restart.png", "res/NEW.png", "res/tray_card.png",
};

using AtlasContents = AtlasTest;

TEST_F(AtlasContents, EveryFrameTheGameNamesIsInTheAtlasUntrimmedAndUnrotated) {
    ASSERT_TRUE(loaded);
    EXPECT_EQ(engine::Stage::get().atlases().size(), std::size(kFrames));
    for (const char* name : kFrames) {
        const engine::SpriteFrame& f = frame(name);
        // Stops the test here when a frame has no texture, because the two bounds checks below
        // read through that pointer.
        ASSERT_NE(f.texture, nullptr) << name;
        EXPECT_FALSE(f.rotated) << name;
        EXPECT_EQ(f.offset, engine::Vec2(0, 0)) << name;
        EXPECT_EQ(f.rect.size, f.sourceSize) << name;
        EXPECT_LE(f.rect.maxX(), f.texture->width()) << name;
        EXPECT_LE(f.rect.maxY(), f.texture->height()) << name;
    }
}

TEST_F(AtlasContents, CellFramesAreOneBoardCell) {
    for (int k = 0; k <= 8; ++k)
        EXPECT_EQ(sizeOf("res/" + std::to_string(k) + ".png"), engine::Size(71, 71)) << k;
}

TEST_F(AtlasContents, FramesDoNotOverlapAndKeepTheirPadding) {
    for (const char* a : kFrames)
        for (const char* b : kFrames) {
            // Compares the names as text, which skips a frame against itself and takes each pair
            // once instead of twice.
            if (std::string(a) >= b) continue;
            const engine::Rect ra = frame(a).rect, rb = frame(b).rect;
            // A gap of 2 px along one axis is enough: when ra ends at x 73, rb may start at 75 or
            // later, whatever their rows.
            const bool apart = ra.maxX() + 2 <= rb.minX() || rb.maxX() + 2 <= ra.minX() ||
                               ra.maxY() + 2 <= rb.minY() || rb.maxY() + 2 <= ra.minY();
            EXPECT_TRUE(apart) << a << " and " << b;
        }
}

TEST(AssetImages, EveryImageFileDecodesAtItsSize) {
    struct Case {
        const char* file;
        int width, height;  // 0: any size
    };
    // A size of 0 skips the exact check, leaving that dimension free; the width must still be
    // above 0.
    const Case cases[] = {
        {"res/bg.jpg", 750, 1334},       {"res/bg_tetris.png", 742, 742}, {"res/bottom_tetris.png", 0, 0},
        {"res/bg_pause.png", 0, 0},      {"res/bg_over.png", 0, 0},       {"res/number.png", 372, 35},
        {"res/all_image.png", 0, 0},
    };
    for (const Case& c : cases) {
        const engine::Image image = decodeResource(c.file);
        EXPECT_GT(image.width, 0) << c.file;
        if (c.width) {
            EXPECT_EQ(image.width, c.width) << c.file;
        }
        if (c.height) {
            EXPECT_EQ(image.height, c.height) << c.file;
        }
    }
}

TEST(AssetImages, BackgroundIsOpaqueAndCalmlyDark) {
    const engine::Image bg = decodeResource("res/bg.jpg");
    // Without this width the samples at x 749, the last column, could fall outside the row.
    ASSERT_EQ(bg.width, 750);
    for (int y : {0, 667, 1333})
        for (int x : {0, 375, 749}) {
            const Rgba c = pixel(bg, x, y);
            // A JPEG stores no alpha, so this holds when decoding fills it with 255, which pixel()
            // turns into exactly 1.
            EXPECT_EQ(c.a, 1.0f);
            EXPECT_LT(luminance(c), 0.08f) << x << "," << y;
            EXPECT_GT(c.b, c.r) << "indigo, not grey or warm, at " << x << "," << y;
        }
}

}  // namespace
}  // namespace assettest

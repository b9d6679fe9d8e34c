#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/assets.h"
#include "render_test_support.h"

namespace {

using enginetest::dataDir;
using enginetest::fileBytes;
using enginetest::LogCapture;
using Bytes = std::vector<std::uint8_t>;

void putBigEndian16(Bytes& bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<std::uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<std::uint8_t>(value);
}

// PNG: IHDR width and height are the big-endian words at bytes 16 and 20.
Bytes pngSized(std::uint32_t w, std::uint32_t h) {
    Bytes png = fileBytes(dataDir() / "glyphs.png");
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<std::uint8_t>(w >> (24 - 8 * i));
        png[20 + i] = static_cast<std::uint8_t>(h >> (24 - 8 * i));
    }
    return png;
}

// JPEG: the baseline frame header (FF C0) holds height then width after length and precision.
Bytes jpegSized(unsigned w, unsigned h) {
    Bytes jpg = fileBytes(dataDir() / "photo.jpg");
    for (std::size_t i = 0; i + 9 < jpg.size(); ++i) {
        if (jpg[i] == 0xFF && jpg[i + 1] == 0xC0) {
            putBigEndian16(jpg, i + 5, h);
            putBigEndian16(jpg, i + 7, w);
            break;
        }
    }
    return jpg;
}

Bytes truncated(Bytes bytes, std::size_t keep) {
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
}

Bytes randomBytes(std::size_t count, unsigned seed, Bytes prefix = {}) {
    std::mt19937 random(seed);
    Bytes bytes = std::move(prefix);
    while (bytes.size() < count) bytes.push_back(static_cast<std::uint8_t>(random()));
    return bytes;
}

TEST(DecodeImage, ReadsPngAndJpegAsStraightRgba) {
    const auto png = engine::decodeImage(fileBytes(dataDir() / "sheets/atlas.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 8);
    EXPECT_EQ(png->height, 8);
    const std::uint8_t* texel = &png->rgba[(2 * 8 + 3) * 4];  // (3, 2)
    EXPECT_EQ((Bytes{texel, texel + 4}), (Bytes{96, 64, 200, 255}));
    EXPECT_EQ(png->rgba[(0 * 8 + 7) * 4 + 3], 0);  // the transparent column

    const auto jpg = engine::decodeImage(fileBytes(dataDir() / "photo.jpg"));
    ASSERT_TRUE(jpg);
    EXPECT_EQ(jpg->width, 16);
    EXPECT_EQ(jpg->height, 8);
    const std::uint8_t* left = &jpg->rgba[(4 * 16 + 2) * 4];
    const std::uint8_t* right = &jpg->rgba[(4 * 16 + 13) * 4];
    EXPECT_GT(left[0], 240);
    EXPECT_LT(left[2], 15);
    EXPECT_GT(right[2], 240);
    EXPECT_LT(right[0], 15);
    EXPECT_EQ(right[3], 255);
}

TEST(DecodeImage, RefusesHostileOrBrokenDataWithAReason) {
    const Bytes png = fileBytes(dataDir() / "glyphs.png");
    const Bytes jpg = fileBytes(dataDir() / "photo.jpg");
    const Bytes pngSignature(png.begin(), png.begin() + 8);
    const Bytes jpegStart(jpg.begin(), jpg.begin() + 2);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"garbage", randomBytes(4096, 1)},
        {"png signature then garbage", randomBytes(4096, 2, pngSignature)},
        {"jpeg marker then garbage", randomBytes(4096, 3, jpegStart)},
        {"png header only", truncated(png, 33)},
        {"png truncated", truncated(png, png.size() / 2)},
        {"jpeg truncated to its headers", truncated(jpg, 200)},
        {"png declares 100000 x 100000", pngSized(100000, 100000)},
        {"png one past the side limit", pngSized(engine::kMaxImageSide + 1, 4)},
        {"png declares no pixels", pngSized(0, 10)},
        {"jpeg declares 65535 x 65535", jpegSized(65535, 65535)},
        {"jpeg declares no width", jpegSized(0, 8)},
        {"a text file", Bytes{'<', 'p', 'l', 'i', 's', 't', '>'}},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::decodeImage(c.bytes, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(TextureFromImage, PremultipliesAndKnowsWhetherItIsOpaque) {
    engine::Image image{2, 1, {255, 128, 0, 128, 10, 20, 30, 255}};
    const engine::Texture half(image);
    EXPECT_FALSE(half.isOpaque());
    EXPECT_EQ(half.texels()[0], 0x80004080u);  // (128, 64, 0, 128)
    EXPECT_EQ(half.texels()[1], 0xFF1E140Au);
    image.rgba[3] = 255;
    EXPECT_TRUE(engine::Texture(image).isOpaque());
    // A buffer that does not match the size gives an empty texture, not an overrun.
    const engine::Texture broken(engine::Image{4, 4, {1, 2, 3}});
    EXPECT_EQ(broken.width(), 0);
    EXPECT_TRUE(broken.texels().empty());
}

TEST(TextureCacheTest, LoadsOnceAndReportsABadFileOnce) {
    engine::Resources resources;
    resources.setRoot(dataDir());
    engine::TextureCache cache(resources);
    LogCapture log;
    const auto glyphs = cache.get("glyphs.png");
    ASSERT_TRUE(glyphs);
    EXPECT_EQ(glyphs->width(), 12);
    EXPECT_EQ(cache.get("glyphs.png"), glyphs);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache.get("absent.png"), nullptr);
        EXPECT_EQ(cache.get("sheets/atlas.plist"), nullptr);  // not an image
    }
    EXPECT_EQ(log.count("absent.png"), 1u);
    EXPECT_EQ(log.count("sheets/atlas.plist"), 1u);
    EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace

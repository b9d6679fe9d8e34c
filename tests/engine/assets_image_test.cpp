/*
 * Feeds image bytes to the decoder, builds textures from images or from texels held elsewhere, and
 * loads textures by name through a cache. The helpers at the top read a valid data file and patch
 * a few bytes, so that a decoding case differs from a good file in a known place. Decoding gives
 * straight RGBA bytes. Textures hold premultiplied 32-bit texels and cut their rows into runs by
 * alpha when first asked. Several tests therefore depend on call order, because an earlier read
 * decides what has already been copied or computed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "engine/assets.h"
#include "render_test_support.h"

namespace {

using enginetest::dataDir;
using enginetest::fileBytes;
using enginetest::LogCapture;
using Bytes = std::vector<std::uint8_t>;

// Stores the high byte first: 300 (0x012C) becomes 01 2C. The caller must make sure that at + 1 is
// inside the buffer, since neither index is checked.
void putBigEndian16(Bytes& bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<std::uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<std::uint8_t>(value);
}

// PNG: IHDR width and height are the big-endian words at bytes 16 and 20.
Bytes pngSized(std::uint32_t w, std::uint32_t h) {
    Bytes png = fileBytes(dataDir() / "glyphs.png");
    for (int i = 0; i < 4; ++i) {
        // The shift runs 24, 16, 8, 0, so 100000 (0x000186A0) is written as 00 01 86 A0.
        png[16 + i] = static_cast<std::uint8_t>(w >> (24 - 8 * i));
        png[20 + i] = static_cast<std::uint8_t>(h >> (24 - 8 * i));
    }
    return png;
}

// JPEG: the baseline frame header (FF C0) holds height then width after length and precision.
Bytes jpegSized(unsigned w, unsigned h) {
    Bytes jpg = fileBytes(dataDir() / "photo.jpg");
    // The bound keeps i + 8, the last byte patched below, inside the file. If no frame header is
    // found the bytes come back unchanged.
    for (std::size_t i = 0; i + 9 < jpg.size(); ++i) {
        if (jpg[i] == 0xFF && jpg[i + 1] == 0xC0) {
            // Two marker bytes, two length bytes and one precision byte come first, which puts the
            // height at offset 5 and the width at 7.
            putBigEndian16(jpg, i + 5, h);
            putBigEndian16(jpg, i + 7, w);
            break;
        }
    }
    return jpg;
}

// Every count of the first Huffman table set to 255: far more than the 256 codes a table can hold.
Bytes jpegWithOverfullHuffmanTable() {
    Bytes jpg = fileBytes(dataDir() / "photo.jpg");
    for (std::size_t i = 0; i + 21 < jpg.size(); ++i) {
        if (jpg[i] == 0xFF && jpg[i + 1] == 0xC4) {
            // Marker, length and the table's class and id byte take five bytes; the 16 counts
            // follow at offsets 5 to 20. All set to 255, they declare 16 * 255 = 4080 codes.
            std::fill(jpg.begin() + static_cast<std::ptrdiff_t>(i + 5), jpg.begin() + static_cast<std::ptrdiff_t>(i + 21), 255);
            break;
        }
    }
    return jpg;
}

// An empty IDAT chunk inserted before the first one.
Bytes pngWithEmptyFirstImageData() {
    Bytes png = fileBytes(dataDir() / "glyphs.png");
    // The search starts at 8 to skip the PNG signature.
    for (std::size_t i = 8; i + 8 < png.size(); ++i) {
        if (png[i] == 'I' && png[i + 1] == 'D' && png[i + 2] == 'A' && png[i + 3] == 'T') {
            const Bytes empty{0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
            // A chunk's four length bytes stand before its type, so the new chunk goes in at i -
            // 4; inserting at i would split the old chunk's length from its type.
            png.insert(png.begin() + static_cast<std::ptrdiff_t>(i - 4), empty.begin(), empty.end());
            break;
        }
    }
    return png;
}

Bytes truncated(Bytes bytes, std::size_t keep) {
    // The clamp matters because resize() with a larger count would pad the data with zeros instead
    // of leaving it as it is.
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
}

Bytes randomBytes(std::size_t count, unsigned seed, Bytes prefix = {}) {
    // A fixed seed gives the same sequence on every run, so a failing case can be repeated.
    std::mt19937 random(seed);
    // The prefix counts towards the total: 4096 bytes with an 8-byte prefix hold 4088 random ones.
    // A prefix longer than count is returned whole.
    Bytes bytes = std::move(prefix);
    while (bytes.size() < count) bytes.push_back(static_cast<std::uint8_t>(random()));
    return bytes;
}

TEST(DecodeImage, ReadsPngAndJpegAsStraightRgba) {
    const auto png = engine::decodeImage(fileBytes(dataDir() / "sheets/atlas.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 8);
    EXPECT_EQ(png->height, 8);
    // Rows are stored top to bottom with four bytes per pixel, so this texel starts at byte (2 * 8
    // + 3) * 4 = 76.
    const std::uint8_t* texel = &png->rgba[(2 * 8 + 3) * 4];  // (3, 2)
    EXPECT_EQ((Bytes{texel, texel + 4}), (Bytes{96, 64, 200, 255}));
    EXPECT_EQ(png->rgba[(0 * 8 + 7) * 4 + 3], 0);  // the transparent column

    const auto jpg = engine::decodeImage(fileBytes(dataDir() / "photo.jpg"));
    ASSERT_TRUE(jpg);
    EXPECT_EQ(jpg->width, 16);
    EXPECT_EQ(jpg->height, 8);
    const std::uint8_t* left = &jpg->rgba[(4 * 16 + 2) * 4];
    const std::uint8_t* right = &jpg->rgba[(4 * 16 + 13) * 4];
    // JPEG is lossy, so the red left and blue right halves are checked with a margin instead of
    // exact values.
    EXPECT_GT(left[0], 240);
    EXPECT_LT(left[2], 15);
    EXPECT_GT(right[2], 240);
    EXPECT_LT(right[0], 15);
    EXPECT_EQ(right[3], 255);
}

TEST(DecodeImage, RefusesHostileOrBrokenDataWithAReason) {
    const Bytes png = fileBytes(dataDir() / "glyphs.png");
    const Bytes jpg = fileBytes(dataDir() / "photo.jpg");
    // These prefixes are long enough to be recognised as PNG or JPEG, so the random bytes after
    // them reach that format's parser.
    const Bytes pngSignature(png.begin(), png.begin() + 8);
    const Bytes jpegStart(jpg.begin(), jpg.begin() + 2);
    // Where a case gives no reason, the empty default is found at position 0 of any message, so
    // the last check below holds and just the non-empty message counts. The 33 bytes kept for "png
    // header only" are the 8-byte signature plus the 25-byte IHDR chunk.
    const struct {
        const char* name;
        Bytes bytes;
        const char* because = "";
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
        {"jpeg huffman table over 256 codes", jpegWithOverfullHuffmanTable(), "too many codes"},
        {"the same behind fill bytes before its start marker",
         [] { Bytes b(7, 0xFF); Bytes j = jpegWithOverfullHuffmanTable(); b.insert(b.end(), j.begin(), j.end()); return b; }(),
         "too many codes"},
        {"png image data starting with an empty chunk", pngWithEmptyFirstImageData(), "empty chunk"},
        {"png chunk longer than the file", [&] { Bytes b = png; b[8] = 0x7F; return b; }(), "past the end"},
        {"a text file", Bytes{'<', 'p', 'l', 'i', 's', 't', '>'}},
    };
    for (const auto& c : cases) {
        const engine::Result<engine::Image> image = engine::decodeImage(c.bytes);
        EXPECT_FALSE(image) << c.name;
        EXPECT_FALSE(image.error().empty()) << c.name;
        EXPECT_NE(image.error().find(c.because), std::string::npos) << c.name << ": " << image.error();
    }
}

// Random byte changes to valid files: decoding may fail, but never crashes or reports a bad size.
TEST(DecodeImage, SurvivesMutatedFiles) {
    for (const char* name : {"glyphs.png", "photo.jpg", "sheets/atlas.png"}) {
        const Bytes original = fileBytes(dataDir() / name);
        // Seeding inside the file loop keeps one file's mutations independent of the others and of
        // their order.
        std::mt19937 random(7);  // fixed seed: the same mutations every run
        for (int round = 0; round < 400; ++round) {
            Bytes bytes = original;
            // Gives 1 to 6 changes; the same byte may be hit twice.
            const int changes = 1 + round % 6;
            for (int k = 0; k < changes; ++k) bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
            // Every fifth round also cuts the file to between 0 and size - 1 bytes, so an empty
            // input can occur too.
            if (round % 5 == 0) bytes.resize(random() % bytes.size());
            if (const auto image = engine::decodeImage(bytes)) {
                EXPECT_GT(image->width, 0) << name << " round " << round;
                // The cast comes first so that the product is computed in size_t and cannot
                // overflow int.
                EXPECT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width) * image->height * 4);
            }
        }
    }
}

TEST(TextureFromImage, PremultipliesAndKnowsWhetherItIsOpaque) {
    engine::Image image{2, 1, {255, 128, 0, 128, 10, 20, 30, 255}};
    const engine::Texture half(image);
    EXPECT_FALSE(half.isOpaque());
    // Each colour is scaled by alpha / 255: 128 * 128 / 255 is about 64. Red sits in the lowest
    // byte and alpha in the highest, which reads as 0x80 00 40 80.
    EXPECT_EQ(half.texels()[0], 0x80004080u);  // (128, 64, 0, 128)
    EXPECT_EQ(half.texels()[1], 0xFF1E140Au);
    // Only the first texel was translucent, so raising its alpha makes the whole image opaque. The
    // textures are built from the image afresh, since half already has its own texels.
    image.rgba[3] = 255;
    EXPECT_TRUE(engine::Texture(image).isOpaque());
    // A buffer that does not match the size gives an empty texture, not an overrun.
    const engine::Texture broken(engine::Image{4, 4, {1, 2, 3}});
    // 4 x 4 pixels need 64 bytes and three were given.
    EXPECT_EQ(broken.width(), 0);
    EXPECT_TRUE(broken.texels().empty());
}

// Rows are split into runs of transparent, opaque and translucent texels covering the whole row.
TEST(TextureFromImage, SplitsRowsIntoRunsByAlpha) {
    const engine::Texture texture(engine::Image{5, 2, {0, 0, 0, 0,   9, 9, 9, 255,   9, 9, 9, 255,
                                                       9, 9, 9, 40,  0, 0, 0, 0,
                                                       9, 9, 9, 255, 9, 9, 9, 255, 9, 9, 9, 255,
                                                       9, 9, 9, 255, 9, 9, 9, 255}});
    using Kind = engine::TexelRun::Kind;
    const auto first = texture.rowRuns(0);
    ASSERT_EQ(first.size(), 4u);
    // A run's end is exclusive and the next run starts there: texels 1 and 2 form the opaque run
    // that ends at 3.
    const std::pair<int, Kind> expected[] = {{1, Kind::Transparent}, {3, Kind::Opaque}, {4, Kind::Translucent},
                                             {5, Kind::Transparent}};
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].end, expected[i].first) << i;
        EXPECT_EQ(first[i].kind, expected[i].second) << i;
    }
    ASSERT_EQ(texture.rowRuns(1).size(), 1u);
    EXPECT_EQ(texture.rowRuns(1)[0].kind, Kind::Opaque);
    // Row 2 is one past the last row of a texture two high; it yields no runs instead of reading
    // beyond the texels.
    EXPECT_TRUE(texture.rowRuns(2).empty());
    // The runs are found when first asked for; a copy, made before or after, finds the same ones
    // over its own texels.
    engine::Texture copy = texture;
    ASSERT_EQ(copy.rowRuns(0).size(), first.size());
    // Equal counts but different addresses show that the copy does not point into the original's
    // runs.
    EXPECT_NE(copy.rowRuns(0).data(), first.data());
    engine::Texture assigned(engine::Image{1, 1, {0, 0, 0, 0}});
    // Asking here makes the texture compute its single run before the assignment, so stale runs
    // would show up in the checks after it.
    ASSERT_EQ(assigned.rowRuns(0).size(), 1u);
    assigned = texture;
    EXPECT_EQ(assigned.rowRuns(0).size(), first.size());
    EXPECT_EQ(assigned.rowRuns(0)[1].kind, Kind::Opaque);
}

// Texels held elsewhere are copied in once, the first time anything reads them (from whichever
// thread asks first); uploading them never copies them in; a copy of the texture copies on its own.
TEST(TextureFromHeldTexels, CopiesTheTexelsInOnlyWhenFirstRead) {
    const std::vector<std::uint32_t> held = {0xFF0000FFu, 0x00000000u, 0x80404040u, 0xFF00FF00u};
    // The callbacks share ownership of the counters, so these stay valid for as long as a texture
    // keeps a callback. This one is atomic because a reader thread may run the copy.
    auto copies = std::make_shared<std::atomic<int>>(0);
    auto uploads = std::make_shared<int>(0);
    const engine::HeldTexels source{[held, copies](std::span<std::uint32_t> into) {
                                        // A size mismatch returns here, before the copy could
                                        // write past the span and before the count goes up.
                                        ASSERT_EQ(into.size(), held.size());
                                        std::copy(held.begin(), held.end(), into.begin());
                                        ++*copies;
                                    },
                                    [uploads] { ++*uploads; }};
    const engine::Texture texture(2, 2, source, false);
    EXPECT_TRUE(texture.hasHeldTexels());
    EXPECT_FALSE(texture.isOpaque());
    texture.uploadHeld();
    EXPECT_EQ(*uploads, 1);
    EXPECT_EQ(*copies, 0);

    std::vector<std::thread> readers;
    // The threads race for the first read. Row 1 holds a translucent and an opaque texel, hence
    // two runs.
    for (int k = 0; k < 4; ++k) readers.emplace_back([&texture] { EXPECT_EQ(texture.rowRuns(1).size(), 2u); });
    for (std::thread& reader : readers) reader.join();
    // Checked after the joins, when no reader can still be copying.
    EXPECT_EQ(*copies, 1);
    EXPECT_TRUE(std::equal(held.begin(), held.end(), texture.texels().begin(), texture.texels().end()));

    const engine::Texture copy = texture;
    EXPECT_TRUE(std::equal(held.begin(), held.end(), copy.texels().begin(), copy.texels().end()));
    // The original already had its texels, yet the copy fetched them again through the callback,
    // which makes two.
    EXPECT_EQ(*copies, 2);
    EXPECT_EQ(engine::Texture(0, 3, source, true).width(), 0);
}

TEST(TextureCacheTest, LoadsOnceAndReportsABadFileOnce) {
    engine::Resources resources;
    resources.setRoot(dataDir());
    engine::TextureCache cache(resources);
    LogCapture log;
    const auto glyphs = cache.get("glyphs.png");
    ASSERT_TRUE(glyphs);
    EXPECT_EQ(glyphs->width(), 12);
    // The second request must return the same texture object, not an equal one loaded again.
    EXPECT_EQ(cache.get("glyphs.png"), glyphs);
    // Failures are remembered by name, so three rounds over two bad names leave two log lines in
    // total, and the good file adds none.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache.get("absent.png"), nullptr);
        EXPECT_EQ(cache.get("sheets/atlas.plist"), nullptr);  // not an image
    }
    EXPECT_EQ(log.count("absent.png"), 1u);
    EXPECT_EQ(log.count("sheets/atlas.plist"), 1u);
    EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace

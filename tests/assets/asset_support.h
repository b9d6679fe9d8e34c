#pragma once
// Loading the committed resources the way the game does, for the asset tests.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/stage.h"
#include "native_entry.h"

namespace assettest {

inline std::vector<std::uint8_t> readResource(const std::string& relative) {
    std::ifstream in(std::string(GRIDZ_RESOURCES) + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Decodes Resources/<relative>; an empty image (and a test failure) when it does not decode.
inline engine::Image decodeResource(const std::string& relative) {
    const std::vector<std::uint8_t> bytes = readResource(relative);
    engine::Result<engine::Image> image = engine::decodeImage(bytes);
    EXPECT_TRUE(image) << relative << ": " << image.error();
    return image ? std::move(image).value() : engine::Image{};
}

// Straight RGBA of one pixel, each channel 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

inline Rgba pixel(const engine::Image& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[i] / 255.0f, image.rgba[i + 1] / 255.0f, image.rgba[i + 2] / 255.0f,
            image.rgba[i + 3] / 255.0f};
}

// Relative luminance of an sRGB colour (0 black .. 1 white).
inline float luminance(Rgba c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// The stage with the game's search paths and the sprite atlas loaded, as start-up sets them.
class AtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        gridz_native_shutdown();
        engine::Stage& stage = engine::Stage::get();
        stage.resources().setRoot(GRIDZ_RESOURCES);
        stage.resources().addSearchPath("res");
        stage.resources().addSearchPath("sound");
        loaded = stage.atlases().load("all_image.plist");
    }
    static void TearDownTestSuite() { gridz_native_shutdown(); }

    static const engine::SpriteFrame& frame(const std::string& name) {
        const engine::SpriteFrame* found = engine::Stage::get().atlases().find(name);
        EXPECT_NE(found, nullptr) << name;
        static const engine::SpriteFrame none;
        return found ? *found : none;
    }
    static engine::Size sizeOf(const std::string& frameName) { return frame(frameName).sourceSize; }
    // The pixel at the middle of a frame, read from the decoded atlas texture.
    static Rgba centrePixel(const engine::Image& atlas, const std::string& frameName) {
        const engine::Rect r = frame(frameName).rect;
        return pixel(atlas, static_cast<int>(r.minX() + r.size.width * 0.5f),
                     static_cast<int>(r.minY() + r.size.height * 0.5f));
    }

    static inline bool loaded = false;
};

}  // namespace assettest

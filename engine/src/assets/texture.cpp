#include <bit>

#include "engine/assets.h"

namespace engine {

static_assert(std::endian::native == std::endian::little,
              "texels are packed as R,G,B,A bytes in a little-endian uint32");

namespace {

std::uint32_t premultiply(const std::uint8_t* p) {
    const std::uint32_t a = p[3];
    auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return scale(p[0]) | (scale(p[1]) << 8) | (scale(p[2]) << 16) | (a << 24);
}

}  // namespace

// An image whose pixel buffer does not match its size becomes an empty texture that draws nothing.
Texture::Texture(const Image& image) {
    const std::size_t count = static_cast<std::size_t>(std::max(image.width, 0)) *
                              static_cast<std::size_t>(std::max(image.height, 0));
    if (count == 0 || image.rgba.size() != count * 4) return;
    width_ = image.width;
    height_ = image.height;
    texels_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = &image.rgba[i * 4];
        texels_[i] = premultiply(p);
        opaque_ = opaque_ && p[3] == 255;
    }
}

}  // namespace engine

/*
 * Converts a canvas to 8-bit RGBA and passes it to stb_image_write, whose output goes through a
 * callback into a vector instead of a file.
 */
#include "image_io.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace assetgen {
namespace {

// `context` is the caller's output vector. The encoder may deliver one image in several pieces, so
// each is added at the end.
void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Canvas& canvas) {
    const std::vector<std::uint8_t> rgba = canvas.toRgba8();
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(append, &out, canvas.width(), canvas.height(), 4, rgba.data(), canvas.width() * 4);
    return out;
}

std::vector<std::uint8_t> encodeJpeg(const Canvas& canvas, int quality) {
    const std::vector<std::uint8_t> rgba = canvas.toRgba8();
    std::vector<std::uint8_t> rgb;
    rgb.reserve(rgba.size() / 4 * 3);
    // Keeps three bytes of every four without blending: (200, 10, 30, 128) becomes (200, 10, 30).
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    std::vector<std::uint8_t> out;
    stbi_write_jpg_to_func(append, &out, canvas.width(), canvas.height(), 3, rgb.data(), quality);
    return out;
}

}  // namespace assetgen

/*
 * Holds a frame as one row-major array of 32-bit pixels, which resize() zeroes, clear() fills with
 * a packed colour and at() unpacks, red in the lowest byte and alpha in the highest.
 */
#include <algorithm>

#include "engine/render.h"
#include "pixel_ops.h"

namespace engine {

// Negative sizes give an empty frame.
void Framebuffer::resize(int w, int h) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    // Widened before multiplying, so a large frame does not overflow int.
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

void Framebuffer::clear(Color4B colour) {
    std::fill(pixels.begin(), pixels.end(), raster::pack(colour.r, colour.g, colour.b, colour.a));
}

// Outside the frame: transparent black.
Color4B Framebuffer::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
    return {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p >> 16),
            static_cast<std::uint8_t>(p >> 24)};
}

}  // namespace engine

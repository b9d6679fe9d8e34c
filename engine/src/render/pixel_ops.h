#pragma once
// Packed RGBA8 arithmetic on premultiplied pixels: two 8-bit channels per 32-bit lane pair, so the
// loops that use these stay branch-free and vectorise.
#include <cstdint>

namespace engine::raster {

inline constexpr std::uint32_t kLaneMask = 0x00FF00FF;

// Each 16-bit lane of x (at most 255 * 255 + 255) divided by 255, rounded.
constexpr std::uint32_t div255Lanes(std::uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & kLaneMask)) >> 8) & kLaneMask;
}

// Premultiplied "source over destination".
constexpr std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t inverse = 255u - (src >> 24);
    const std::uint32_t rb = div255Lanes((dst & kLaneMask) * inverse);
    const std::uint32_t ag = div255Lanes(((dst >> 8) & kLaneMask) * inverse);
    return src + (rb | (ag << 8));
}

// Every channel times k / 256, k in 0..256.
constexpr std::uint32_t scale256(std::uint32_t p, std::uint32_t k) {
    const std::uint32_t rb = (((p & kLaneMask) * k) >> 8) & kLaneMask;
    const std::uint32_t ag = ((((p >> 8) & kLaneMask) * k) >> 8) & kLaneMask;
    return rb | (ag << 8);
}

// a + (b - a) * w / 256 per channel, w in 0..256.
constexpr std::uint32_t lerp256(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t v = 256u - w;
    const std::uint32_t rb = (((a & kLaneMask) * v + (b & kLaneMask) * w) >> 8) & kLaneMask;
    const std::uint32_t ag = ((((a >> 8) & kLaneMask) * v + ((b >> 8) & kLaneMask) * w) >> 8) & kLaneMask;
    return rb | (ag << 8);
}

constexpr std::uint32_t pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

}  // namespace engine::raster

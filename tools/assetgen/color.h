#pragma once
// Colours for drawing: straight (not premultiplied) RGBA, each channel 0..1, sRGB encoded.
#include <algorithm>
#include <cstdint>

namespace assetgen {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

constexpr Color rgb(std::uint32_t hex, float alpha = 1.0f) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
}

constexpr Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

constexpr Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// Moves a colour towards white (amount > 0) or black (amount < 0).
constexpr Color shade(Color c, float amount) {
    return amount >= 0 ? mix(c, Color{1, 1, 1, c.a}, amount) : mix(c, Color{0, 0, 0, c.a}, -amount);
}

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace assetgen

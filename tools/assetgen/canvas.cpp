/*
 * Rasterises distance-function shapes into a float buffer of premultiplied colour. fill asks the
 * shape how far each pixel is from its edge and the paint for a colour, then hands both to
 * blendPixel, which premultiplies and composites. draw composites whole canvases whose pixels are
 * premultiplied already. at and toRgba8 go the other way and divide the alpha out again.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {
constexpr int kSub = 4;  // supersampling per axis on shape edges
}

Paint solid(Color c) {
    return [c](float, float) { return c; };
}

// y0 and y1 must differ, since their difference is the divisor. From 0 to 100, the pixel row
// centred at 25.5 gets 0.255 of the way to the second colour.
Paint verticalGradient(float y0, Color from, float y1, Color to) {
    return [=](float, float y) { return mix(from, to, clamp01((y - y0) / (y1 - y0))); };
}

Paint radialGlow(Point centre, float radius, Color c) {
    return [=](float x, float y) {
        const float t = clamp01(1 - std::hypot(x - centre.x, y - centre.y) / radius);
        // The smoothstep curve is flat at both ends, which hides the rim and the peak; halfway out
        // t is 0.5 and the factor 0.25 * 2 = 0.5.
        return withAlpha(c, c.a * t * t * (3 - 2 * t));
    };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), px_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

void Canvas::blendPixel(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Coverage acts as extra alpha: white at coverage 0.5 over opaque black leaves 0.5 grey, with
    // alpha still 1.
    const float a = clamp01(c.a * coverage);
    if (a <= 0) return;
    float* p = &px_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
}

void Canvas::fill(const Shape& shape, const Paint& paint) {
    // One spare pixel on each side keeps soft edges inside the loop, and clipping to the canvas
    // lets shapes hang over its border.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.bounds.x0)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.bounds.y0)) - 1);
    const int x1 = std::min(width_, static_cast<int>(std::ceil(shape.bounds.x1)) + 1);
    const int y1 = std::min(height_, static_cast<int>(std::ceil(shape.bounds.y1)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            const float d = shape.sdf(cx, cy);
            float coverage = d < -1.0f ? 1.0f : 0.0f;
            // A pixel's corner lies about 0.71 from its centre, so with a true distance an edge
            // more than 1 away cannot cross the pixel and one sample settles it. Nearer pixels
            // count 16 samples, so 12 inside give 0.75.
            if (std::abs(d) <= 1.0f) {
                int inside = 0;
                for (int sy = 0; sy < kSub; ++sy)
                    for (int sx = 0; sx < kSub; ++sx)
                        if (shape.sdf(x + (sx + 0.5f) / kSub, y + (sy + 0.5f) / kSub) < 0) ++inside;
                coverage = static_cast<float>(inside) / (kSub * kSub);
            }
            if (coverage > 0) blendPixel(x, y, paint(cx, cy), coverage);
        }
    }
}

void Canvas::draw(const Canvas& other, int ox, int oy, float opacity) {
    for (int y = 0; y < other.height_; ++y) {
        for (int x = 0; x < other.width_; ++x) {
            const int tx = x + ox, ty = y + oy;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            const float* s = &other.px_[(static_cast<std::size_t>(y) * other.width_ + x) * 4];
            float* d = &px_[(static_cast<std::size_t>(ty) * width_ + tx) * 4];
            const float a = s[3] * opacity;
            // The source colour already contains its alpha, so it is scaled by opacity alone;
            // multiplying by a would darken translucent pixels.
            for (int k = 0; k < 3; ++k) d[k] = s[k] * opacity + d[k] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
    }
}

void Canvas::clear(Color c) {
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r * c.a;
        px_[i + 1] = c.g * c.a;
        px_[i + 2] = c.b * c.a;
        px_[i + 3] = c.a;
    }
}

void Canvas::fade(float factor) {
    for (float& v : px_) v *= factor;
}

Color Canvas::at(int x, int y) const {
    const float* p = &px_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    // Fully transparent pixels hold no recoverable colour, and dividing by their alpha would be a
    // division by zero.
    if (p[3] <= 0) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

std::vector<std::uint8_t> Canvas::toRgba8() const {
    std::vector<std::uint8_t> out(px_.size());
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); };
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Color c = at(x, y);
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * width_ + x) * 4];
            // Alpha under half an 8-bit step rounds to 0, so the colour is zeroed with it and no
            // stray colour stays in invisible pixels.
            const bool empty = c.a * 255.0f < 0.5f;
            o[0] = empty ? 0 : byte(c.r);
            o[1] = empty ? 0 : byte(c.g);
            o[2] = empty ? 0 : byte(c.b);
            o[3] = byte(c.a);
        }
    }
    return out;
}

}  // namespace assetgen

/*
 * Works out which pixels a quad covers and which texels it reads. coveredBox turns the transformed
 * corners into a half-open pixel range, localToTexel maps the quad's own points into its texture,
 * and texelBox gives the whole-texel bounds of the same source. The last two must agree on how a
 * rotated frame is stored.
 */
#include "engine/backend/quad_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/assets.h"

namespace engine::raster {

bool isFinite(const Affine& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// The second case is a quarter turn, where x and y swap. The comparison is exact, so a tiny
// leftover rotation counts as not aligned.
bool isAxisAligned(const Affine& m) { return (m.b == 0 && m.c == 0) || (m.a == 0 && m.d == 0); }

PixelBox intersect(const PixelBox& a, const PixelBox& b) {
    const PixelBox box{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    // Boxes that do not meet would come out inverted: x ranges [0, 4) and [6, 9) give x0 = 6, x1 =
    // 4.
    return box.empty() ? PixelBox{} : box;
}

PixelBox unite(const PixelBox& a, const PixelBox& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

namespace {

// First pixel whose centre is at or beyond `edge`, kept within [0, limit].
int firstCentreAtOrAfter(float edge, int limit) {
    // Pixel i has its centre at i + 0.5, so an edge at 2.5 gives 2 and one at 2.6 gives 3.
    const float index = std::ceil(edge - 0.5f);
    // Clamping happens while the value is still a float, since converting one beyond int's range
    // is undefined.
    return static_cast<int>(std::clamp(index, 0.0f, static_cast<float>(limit)));
}

}  // namespace

PixelBox coveredBox(const Quad& quad, const Affine& localToPixel, const Target& target) {
    const float w = quad.size.width, h = quad.size.height;
    const Vec2 corners[] = {localToPixel.apply({0, 0}), localToPixel.apply({w, 0}),
                            localToPixel.apply({0, h}), localToPixel.apply({w, h})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Both ends use the same rule, so quads sharing an edge neither overlap nor leave a gap: at
    // 10.3 one ends before pixel 10 and the next starts on it.
    return {firstCentreAtOrAfter(minX, target.width), firstCentreAtOrAfter(minY, target.height),
            firstCentreAtOrAfter(maxX, target.width), firstCentreAtOrAfter(maxY, target.height)};
}

// A rotated frame is stored turned 90 degrees clockwise: the image's top-left corner lies at the
// stored rectangle's top-right, and the image's x axis runs down the texture.
Affine localToTexel(const Quad& quad) {
    const Rect& s = quad.source;
    const float kx = s.size.width / quad.size.width;
    const float ky = s.size.height / quad.size.height;
    if (quad.rotated) return {0, kx, ky, 0, s.origin.x, s.origin.y};
    // Local y runs up and texture y runs down. With a source 20 high at y = 10, local y = 0 maps
    // to 30 and the quad's top edge to 10.
    return {kx, 0, 0, -ky, s.origin.x, s.origin.y + s.size.height};
}

TexelBox texelBox(const Quad& quad) {
    const Rect& s = quad.source;
    const float w = quad.rotated ? s.size.height : s.size.width;
    const float h = quad.rotated ? s.size.width : s.size.height;
    auto clampTo = [](float v, int limit) {
        return static_cast<int>(std::clamp(std::round(v), 0.0f, static_cast<float>(limit)));
    };
    const int tw = quad.texture->width(), th = quad.texture->height();
    return {clampTo(s.origin.x, tw), clampTo(s.origin.y, th), clampTo(s.origin.x + w, tw),
            clampTo(s.origin.y + h, th)};
}

}  // namespace engine::raster

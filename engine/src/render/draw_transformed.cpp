// Quads under any affine transform (rotation, shear): each covered pixel centre is mapped back
// into the quad and its texel sampled bilinearly.
#include <algorithm>
#include <cmath>

#include "draw_quads.h"
#include "engine/assets.h"
#include "pixel_ops.h"

namespace engine::raster {

namespace {

// A stretch of pixel-centre x positions, empty unless lo is below hi.
struct Span {
    float lo = 0, hi = 0;
};

// Narrows `span` (of pixel-centre x) to where coefficient * x + base lies in [0, limit).
void narrow(Span& span, float coefficient, float base, float limit) {
    // The coordinate hardly changes along the row, so the whole row is in or out, and the
    // divisions below would blow up.
    if (std::fabs(coefficient) < 1e-9f) {
        if (base < 0 || base >= limit) span.hi = span.lo;
        return;
    }
    float a = (0 - base) / coefficient;
    float b = (limit - base) / coefficient;
    // A negative coefficient gives the ends in reverse: with -0.5, base 10 and limit 20 they come
    // out as 20 and -20.
    if (a > b) std::swap(a, b);
    span.lo = std::max(span.lo, a);
    span.hi = std::min(span.hi, b);
}

// Pixel indices [first, last) of row y whose centres fall inside the quad.
std::pair<int, int> rowSpan(const Affine& pixelToLocal, Size size, float centreY, const PixelBox& box) {
    // The small addition keeps the last centre inside the exclusive end. For a box from 0 to 10
    // the end is 9.501, which index() turns into 10; with 9.5 it would be 9 and the last pixel
    // would be lost.
    Span span{static_cast<float>(box.x0) + 0.5f, static_cast<float>(box.x1) - 0.5f + 1e-3f};
    const Affine& m = pixelToLocal;
    narrow(span, m.a, m.c * centreY + m.tx, size.width);
    narrow(span, m.b, m.d * centreY + m.ty, size.height);
    if (!(span.lo < span.hi)) return {0, 0};
    auto index = [&box](float centre) {
        // First pixel whose centre is at or after `centre`: 3.2 gives 3, whose centre is 3.5.
        // Clamping before the cast keeps the value within int range.
        return static_cast<int>(std::clamp(std::ceil(centre - 0.5f), static_cast<float>(box.x0),
                                           static_cast<float>(box.x1)));
    };
    return {index(span.lo), index(span.hi)};
}

std::uint32_t sampleBilinear(const Texture& texture, const TexelBox& box, float tx, float ty) {
    // Texel centres lie at halves, hence the shift: tx 3.25 becomes 2.75, which blends texels 2
    // and 3 with weight 192 of 256 on the second. The clamp keeps texels outside the box from
    // bleeding in.
    const float sx = std::clamp(tx - 0.5f, static_cast<float>(box.x0), static_cast<float>(box.x1 - 1));
    const float sy = std::clamp(ty - 0.5f, static_cast<float>(box.y0), static_cast<float>(box.y1 - 1));
    const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
    // At the box's last column or row both neighbours are the same texel.
    const int x1 = std::min(x0 + 1, box.x1 - 1), y1 = std::min(y0 + 1, box.y1 - 1);
    const auto fx = static_cast<std::uint32_t>(std::lround((sx - static_cast<float>(x0)) * 256.0f));
    const auto fy = static_cast<std::uint32_t>(std::lround((sy - static_cast<float>(y0)) * 256.0f));
    const std::uint32_t* t = texture.texels().data();
    const int w = texture.width();
    const std::uint32_t top = lerp256(t[y0 * w + x0], t[y0 * w + x1], fx);
    const std::uint32_t bottom = lerp256(t[y1 * w + x0], t[y1 * w + x1], fx);
    return lerp256(top, bottom, fy);
}

}  // namespace

void drawTransformed(const Quad& quad, const Affine& localToPixel, const PixelBox& box, const TexelBox& texels,
                     const Paint& paint, Target& target, Scratch& s) {
    const Affine pixelToLocal = localToPixel.inverse();
    const Affine pixelToTexel = quad.texture ? localToTexel(quad) * pixelToLocal : Affine{};
    // Sized once for the widest possible span, the full box.
    s.row.resize(static_cast<std::size_t>(box.x1 - box.x0));
    for (int y = box.y0; y < box.y1; ++y) {
        const float centreY = static_cast<float>(y) + 0.5f;
        const auto [first, last] = rowSpan(pixelToLocal, quad.size, centreY, box);
        if (first >= last) continue;
        std::uint32_t* dst = target.pixels + static_cast<std::size_t>(y) * target.width + first;
        if (!quad.texture) {
            fillRow(dst, last - first, paint.solid);
            continue;
        }
        for (int x = first; x < last; ++x) {
            const Vec2 t = pixelToTexel.apply({static_cast<float>(x) + 0.5f, centreY});
            // Stored from index 0 for pixel `first`, matching where `dst` starts.
            s.row[static_cast<std::size_t>(x - first)] = sampleBilinear(*quad.texture, texels, t.x, t.y);
        }
        compositeRow(dst, s.row.data(), last - first, paint);
    }
}

}  // namespace engine::raster

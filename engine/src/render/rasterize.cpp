/*
 * Paints the quads of a draw list into a framebuffer in list order, so later ones land on top.
 * Each quad is first tested for anything that would leave it invisible, then its covered box is
 * cut to the clip, and what remains goes to an axis-aligned or a general drawing routine. One
 * scratch buffer serves the whole list.
 */
#include <algorithm>

#include "engine/assets.h"
#include "engine/render.h"
#include "draw_quads.h"

namespace engine {

namespace {

void drawQuad(const Quad& quad, const Affine& designToPixel, const raster::PixelBox& clip, raster::Target& target,
              raster::Scratch& scratch) {
    // Written as negated comparisons so that a NaN size is dropped along with zero and negative
    // ones.
    if (!(quad.size.width > 0) || !(quad.size.height > 0)) return;
    const raster::Paint paint = raster::makePaint(quad);
    if (!paint.visible) return;
    const Affine localToPixel = designToPixel * quad.transform;
    // Has to come before coveredBox, which converts the transformed corners to int.
    if (!raster::isFinite(localToPixel)) return;
    raster::PixelBox box = raster::coveredBox(quad, localToPixel, target);
    box = {std::max(box.x0, clip.x0), std::max(box.y0, clip.y0), std::min(box.x1, clip.x1), std::min(box.y1, clip.y1)};
    if (box.empty()) return;
    const bool axisAligned = raster::isAxisAligned(localToPixel);
    if (!quad.texture) {
        if (axisAligned) {
            raster::drawAxisAlignedSolid(box, paint, target);
        } else {
            raster::drawTransformed(quad, localToPixel, box, {}, paint, target, scratch);
        }
        return;
    }
    const raster::TexelBox texels = raster::texelBox(quad);
    if (texels.empty() || !(quad.source.size.width > 0) || !(quad.source.size.height > 0)) return;
    if (axisAligned) {
        // Read right to left: pixel to local point, then local point to texel. A zero scale has
        // already left through the empty box, so it is not inverted here.
        const Affine pixelToTexel = raster::localToTexel(quad) * localToPixel.inverse();
        raster::drawAxisAlignedTextured(quad, pixelToTexel, box, texels, paint, target, scratch);
    } else {
        raster::drawTransformed(quad, localToPixel, box, texels, paint, target, scratch);
    }
}

}  // namespace

void raster::rasterizeWithin(const DrawList& list, const Affine& designToPixel, const PixelBox& clip,
                             Framebuffer& target) {
    // Target carries a bare pointer, so the pixel count is checked here, before it is lost.
    if (target.pixels.size() != static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height)) {
        return;
    }
    Target pixels{target.pixels.data(), target.width, target.height};
    Scratch scratch;
    for (const Quad& quad : list) drawQuad(quad, designToPixel, clip, pixels, scratch);
}

void rasterize(const DrawList& list, const Affine& designToPixel, Framebuffer& target) {
    raster::rasterizeWithin(list, designToPixel, {0, 0, target.width, target.height}, target);
}

}  // namespace engine

#include "engine/assets.h"
#include "engine/render.h"
#include "draw_quads.h"

namespace engine {

namespace {

void drawQuad(const Quad& quad, const Affine& designToPixel, raster::Target& target, raster::Scratch& scratch) {
    if (!(quad.size.width > 0) || !(quad.size.height > 0)) return;
    const raster::Paint paint = raster::makePaint(quad);
    if (!paint.visible) return;
    const Affine localToPixel = designToPixel * quad.transform;
    if (!raster::isFinite(localToPixel)) return;
    const raster::PixelBox box = raster::coveredBox(quad, localToPixel, target);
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
        const Affine pixelToTexel = raster::localToTexel(quad) * localToPixel.inverse();
        raster::drawAxisAlignedTextured(quad, pixelToTexel, box, texels, paint, target, scratch);
    } else {
        raster::drawTransformed(quad, localToPixel, box, texels, paint, target, scratch);
    }
}

}  // namespace

void rasterize(const DrawList& list, const Affine& designToPixel, Framebuffer& target) {
    if (target.pixels.size() != static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height)) {
        return;
    }
    raster::Target pixels{target.pixels.data(), target.width, target.height};
    raster::Scratch scratch;
    for (const Quad& quad : list) drawQuad(quad, designToPixel, pixels, scratch);
}

}  // namespace engine

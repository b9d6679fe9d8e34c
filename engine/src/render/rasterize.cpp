#include "draw_list.h"
#include "draw_quads.h"
#include "engine/assets.h"
#include "engine/render.h"
#include "scaled_textures.h"

namespace engine::raster {

namespace {

struct Pass {
    const Affine& designToPixel;
    Target& target;
    const PixelBox& clip;
    ScaledTextures* scaled;
    Scratch scratch;
};

void drawQuad(const Quad& quad, Pass& pass) {
    if (!(quad.size.width > 0) || !(quad.size.height > 0)) return;
    const Paint paint = makePaint(quad);
    if (!paint.visible) return;
    const Affine localToPixel = pass.designToPixel * quad.transform;
    if (!isFinite(localToPixel)) return;
    const PixelBox box = intersect(coveredBox(quad, localToPixel, pass.target), pass.clip);
    if (box.empty()) return;
    const bool axisAligned = isAxisAligned(localToPixel);
    Scratch& scratch = pass.scratch;
    if (!quad.texture) {
        if (axisAligned) {
            drawAxisAlignedSolid(box, paint, pass.target);
        } else {
            drawTransformed(quad, localToPixel, box, {}, paint, pass.target, scratch);
        }
        return;
    }
    const TexelBox texels = texelBox(quad);
    if (texels.empty() || !(quad.source.size.width > 0) || !(quad.source.size.height > 0)) return;
    if (!axisAligned) {
        drawTransformed(quad, localToPixel, box, texels, paint, pass.target, scratch);
    } else if (!pass.scaled || !pass.scaled->draw(quad, localToPixel, box, paint, pass.target, scratch)) {
        const Affine pixelToTexel = localToTexel(quad) * localToPixel.inverse();
        drawAxisAlignedTextured(quad, pixelToTexel, box, texels, paint, pass.target, scratch);
    }
}

}  // namespace

void drawList(const DrawList& list, const Affine& designToPixel, Target& target, const PixelBox& clip,
              ScaledTextures* scaled) {
    Pass pass{designToPixel, target, clip, scaled, {}};
    for (const Quad& quad : list) drawQuad(quad, pass);
}

}  // namespace engine::raster

namespace engine {

void rasterize(const DrawList& list, const Affine& designToPixel, Framebuffer& target) {
    if (target.pixels.size() != static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height)) {
        return;
    }
    raster::Target pixels{target.pixels.data(), target.width, target.height};
    raster::drawList(list, designToPixel, pixels, {0, 0, target.width, target.height}, nullptr);
}

}  // namespace engine

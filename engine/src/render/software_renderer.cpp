#include <cmath>

#include "draw_quads.h"
#include "engine/assets.h"
#include "engine/render.h"
#include "engine/view.h"

namespace engine {

namespace {

// True when the quad alone paints every pixel of the frame opaquely, so clearing first is wasted.
bool coversOpaquely(const Quad& quad, const Affine& designToPixel, const Framebuffer& frame) {
    const raster::Paint paint = raster::makePaint(quad);
    const bool opaque = quad.texture ? quad.texture->isOpaque() && paint.mode == raster::Paint::Mode::Plain
                                     : (paint.solid >> 24) == 255u;
    if (!opaque || !paint.visible || !(quad.size.width > 0) || !(quad.size.height > 0)) return false;
    const Affine localToPixel = designToPixel * quad.transform;
    if (!raster::isFinite(localToPixel) || !raster::isAxisAligned(localToPixel)) return false;
    const Vec2 a = localToPixel.apply({0, 0});
    const Vec2 b = localToPixel.apply({quad.size.width, quad.size.height});
    return std::fmin(a.x, b.x) <= 0.5f && std::fmax(a.x, b.x) >= static_cast<float>(frame.width) - 0.5f &&
           std::fmin(a.y, b.y) <= 0.5f && std::fmax(a.y, b.y) >= static_cast<float>(frame.height) - 0.5f;
}

}  // namespace

void SoftwareRenderer::present(const DrawList& list, const View& view) {
    const Size size = view.getFrameSize();
    const int w = static_cast<int>(std::lround(size.width));
    const int h = static_cast<int>(std::lround(size.height));
    if (frame_.width != w || frame_.height != h) frame_.resize(w, h);
    const Affine designToPixel = view.designToFrame();
    // The bars around the viewport are cleared and never drawn on; the frame is cleared whole
    // unless its first quad paints all of it.
    const Rect viewport = view.getViewportPixels();
    const bool bars = viewport != Rect(0, 0, float(w), float(h));
    if (list.empty() || bars || !coversOpaquely(list.front(), designToPixel, frame_)) frame_.clear({0, 0, 0, 255});
    raster::rasterizeWithin(list, designToPixel,
                            {int(viewport.minX()), int(viewport.minY()), int(viewport.maxX()), int(viewport.maxY())},
                            frame_);
}

}  // namespace engine

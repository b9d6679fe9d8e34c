/*
 * Keeps a frame up to date by repainting only what changed since the previous present(). The new
 * draw list and view transform are compared with those kept in Memory to get a damaged box, which
 * is cleared where needed and redrawn, with resampled textures reused between frames. Pixels
 * outside the box are those the earlier calls left in frame_, so whatever invalidates them must
 * force a full redraw.
 */
#include <cmath>

#include "damage.h"
#include "draw_list.h"
#include "engine/assets.h"
#include "engine/render.h"
#include "engine/view.h"
#include "engine/backend/paint.h"
#include "pixel_ops.h"
#include "scaled_textures.h"

namespace engine {

namespace {

// Resampled copies may hold up to this many frames' worth of pixels: the background's, the board's
// and the cells' copies take under two.
constexpr std::size_t kCopyBudgetFrames = 3;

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
    // It is enough to reach the outermost pixel centres: on a frame 800 wide, a quad from 0.3 to
    // 799.6 still covers every column. Taking the minimum and maximum allows for flipped quads.
    return std::fmin(a.x, b.x) <= 0.5f && std::fmax(a.x, b.x) >= static_cast<float>(frame.width) - 0.5f &&
           std::fmin(a.y, b.y) <= 0.5f && std::fmax(a.y, b.y) >= static_cast<float>(frame.height) - 0.5f;
}

void clearBox(raster::Target& target, const raster::PixelBox& box) {
    for (int y = box.y0; y < box.y1; ++y) {
        raster::fillRow(target.pixels + static_cast<std::size_t>(y) * target.width + box.x0, box.width(),
                        raster::pack(0, 0, 0, 255));
    }
}

}  // namespace

// What is kept from one frame to the next.
struct SoftwareRenderer::Memory {
    DrawList last;
    Affine designToPixel;
    // Starts true, so the first present() paints everything.
    bool redrawAll = true;
    raster::ScaledTextures scaled;
};

SoftwareRenderer::SoftwareRenderer() : memory_(std::make_unique<Memory>()) {}
// Defined here, where Memory is complete, because unique_ptr needs the full type to delete it.
SoftwareRenderer::~SoftwareRenderer() = default;

// Takes effect at the next present(), which resets the flag.
void SoftwareRenderer::redrawAll() { memory_->redrawAll = true; }

void SoftwareRenderer::present(const DrawList& list, const View& view) {
    const Size size = view.getFrameSize();
    const int w = static_cast<int>(std::lround(size.width));
    const int h = static_cast<int>(std::lround(size.height));
    Memory& memory = *memory_;
    if (frame_.width != w || frame_.height != h) {
        frame_.resize(w, h);
        memory.redrawAll = true;
    }
    const Affine designToPixel = view.designToFrame();
    // A new transform moves quads even when the list itself is unchanged, so comparing lists alone
    // is not enough.
    if (!(designToPixel == memory.designToPixel)) memory.redrawAll = true;
    raster::Target target{frame_.pixels.data(), frame_.width, frame_.height};
    // Copied before the flag is reset, because the choice of what to clear depends on it further
    // down.
    const bool whole = memory.redrawAll;
    damage_ = whole ? raster::PixelBox{0, 0, frame_.width, frame_.height}
                    : raster::changedArea(memory.last, list, designToPixel, target);
    // Stored ahead of the early returns, so the next call always compares with the list presented
    // last.
    memory.last = list;
    memory.designToPixel = designToPixel;
    memory.redrawAll = false;
    if (damage_.empty()) return;
    // The bars around the viewport are cleared and never drawn on.
    const Rect viewport = view.getViewportPixels();
    const raster::PixelBox inside{int(viewport.minX()), int(viewport.minY()), int(viewport.maxX()), int(viewport.maxY())};
    const bool bars = inside.x0 > 0 || inside.y0 > 0 || inside.x1 < w || inside.y1 < h;
    const raster::PixelBox drawn = raster::intersect(damage_, inside);
    if (whole && bars) {
        clearBox(target, damage_);  // the whole frame, bars included
    } else if (list.empty() || bars || !coversOpaquely(list.front(), designToPixel, frame_)) {
        clearBox(target, drawn);
    }
    if (drawn.empty()) return;
    // Four bytes per pixel: a 1000 by 500 frame allows 6,000,000 bytes of copies. Frames that
    // returned above do not reach this, so copies age only on frames that draw.
    memory.scaled.beginFrame(designToPixel, kCopyBudgetFrames * frame_.pixels.size() * sizeof(std::uint32_t));
    raster::drawList(list, designToPixel, target, drawn, &memory.scaled);
    memory.scaled.endFrame();
}

}  // namespace engine

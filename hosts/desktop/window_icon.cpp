#include "window_icon.h"

#include <array>

namespace gridz::desktop {

namespace {

constexpr engine::Color4B kTile{0x1b, 0x23, 0x33, 255};
// Top left, top right, bottom left, bottom right.
constexpr std::array<const char*, 4> kCells{"res/1.png", "res/3.png", "res/5.png", "res/7.png"};

}  // namespace

engine::Framebuffer makeWindowIcon(const engine::AtlasCache& atlases, int side) {
    engine::Framebuffer icon;
    if (side <= 0) return icon;
    const auto s = static_cast<float>(side);
    engine::DrawList list;
    engine::Quad tile;
    tile.size = {s, s};
    tile.color = kTile;
    list.push_back(tile);
    // The cells fill the middle 62% of the tile, two by two (points with y up, as in the game).
    const float cell = s * 0.31f, start = s * 0.19f;
    for (std::size_t k = 0; k < kCells.size(); ++k) {
        const engine::SpriteFrame* frame = atlases.find(kCells[k]);
        if (!frame || !frame->texture || !(frame->rect.size.width > 0) || !(frame->rect.size.height > 0)) return {};
        engine::Quad quad;
        quad.texture = frame->texture.get();
        quad.source = frame->rect;
        quad.rotated = frame->rotated;
        quad.size = frame->rect.size;
        const float x = start + cell * static_cast<float>(k % 2), y = start + cell * static_cast<float>(1 - k / 2);
        quad.transform = engine::Affine::translation(x, y) *
                         engine::Affine::scaling(cell / frame->rect.size.width, cell / frame->rect.size.height);
        list.push_back(quad);
    }
    icon.resize(side, side);
    engine::rasterize(list, {1, 0, 0, -1, 0, s}, icon);
    return icon;
}

}  // namespace gridz::desktop

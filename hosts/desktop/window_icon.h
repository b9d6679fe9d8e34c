#pragma once
// The window's icon, drawn from the game's own artwork as the page's icons are: four piece cells
// of the sprite atlas on a dark tile.
#include "engine/assets.h"
#include "engine/render.h"

namespace gridz::desktop {

inline constexpr int kIconSide = 64;

// An empty frame when the atlas lacks the cells (the window then keeps the system's icon).
engine::Framebuffer makeWindowIcon(const engine::AtlasCache& atlases, int side = kIconSide);

}  // namespace gridz::desktop

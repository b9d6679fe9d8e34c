#pragma once
// Which pixels a new frame's draw list can change over the last one's.
#include "engine/render.h"
#include "engine/backend/quad_geometry.h"

namespace engine::raster {

// The two lists are matched in order; pixels that no unmatched quad of either list covers are
// drawn by the same quads in the same order in both, so they stay as they are. Returns the box
// around every unmatched quad's covered pixels (empty when the lists draw alike).
PixelBox changedArea(const DrawList& before, const DrawList& after, const Affine& designToPixel,
                     const Target& target);

}  // namespace engine::raster

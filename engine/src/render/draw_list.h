#pragma once
// A whole draw list into a target: every quad clipped to `clip`, and drawn from a resampled copy
// where `scaled` (optional) has one.
#include "engine/backend/quad_geometry.h"

namespace engine::raster {

class ScaledTextures;

void drawList(const DrawList& list, const Affine& designToPixel, Target& target, const PixelBox& clip,
              ScaledTextures* scaled);

}  // namespace engine::raster

#pragma once
// The two ways a quad is drawn: along the pixel axes (fast, separable) or through any affine
// transform (inverse mapping per pixel).
#include "engine/backend/paint.h"
#include "engine/backend/quad_geometry.h"

namespace engine::raster {

void drawAxisAlignedSolid(const PixelBox& box, const Paint& paint, Target& target);
void drawAxisAlignedTextured(const Quad& quad, const Affine& pixelToTexel, const PixelBox& box,
                             const TexelBox& texels, const Paint& paint, Target& target, Scratch& s);
// `texels` is ignored for solid quads.
void drawTransformed(const Quad& quad, const Affine& localToPixel, const PixelBox& box,
                     const TexelBox& texels, const Paint& paint, Target& target, Scratch& s);

}  // namespace engine::raster

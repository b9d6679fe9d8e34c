#pragma once
// Part of the backend kit: what a backend may build on and rely on, and nothing of the core's
// internals. This header: where a quad lands in the frame and which texels it reads.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render.h"

namespace engine::raster {

struct Target {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// Pixel index ranges, half-open: a pixel is covered when its centre lies inside the quad.
using PixelBox = PixelRect;

// Both boxes' common pixels, and the smallest box holding both (an empty box adds nothing).
PixelBox intersect(const PixelBox& a, const PixelBox& b);
PixelBox unite(const PixelBox& a, const PixelBox& b);

// The texels a quad may read (its frame's stored rectangle clipped to the texture), half-open.
struct TexelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// Reusable row buffers, so drawing a frame allocates only while they grow.
struct Scratch {
    std::vector<std::uint32_t> row, lineA, lineB;
    std::vector<int> col0, col1, colW, row0, row1, rowW;
};

bool isFinite(const Affine& m);
// Edges parallel to the pixel axes (also when turned by a quarter).
bool isAxisAligned(const Affine& m);
// The covered pixels of the quad's bounding box, clipped to the target.
PixelBox coveredBox(const Quad& quad, const Affine& localToPixel, const Target& target);
// Quad-local point (y up) to texel coordinates (y down), unturning rotated frames.
Affine localToTexel(const Quad& quad);
TexelBox texelBox(const Quad& quad);

}  // namespace engine::raster

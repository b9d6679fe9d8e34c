#pragma once
// Part of the backend kit: what a backend may build on and rely on, and nothing of the core's
// internals. This header: how a quad's texels are modulated (opacity, tint) before they are
// blended into the frame, as the software rasterizer does it and a GPU renderer must match.
#include <cstdint>
#include <span>

#include "engine/assets.h"
#include "engine/render.h"

namespace engine::raster {

struct Paint {
    enum class Mode { Plain, Faded, Tinted };
    Mode mode = Mode::Plain;
    std::uint32_t fade = 256;                     // Faded: every channel times fade / 256
    std::uint32_t red = 256, green = 256, blue = 256, alpha = 256;  // Tinted: per channel / 256
    std::uint32_t solid = 0;                      // premultiplied fill colour of untextured quads
    bool visible = true;                          // false when the quad would add nothing
};

Paint makePaint(const Quad& quad);

// Rows of premultiplied source pixels composited over the destination with the paint applied.
void compositeRow(std::uint32_t* dst, const std::uint32_t* src, int count, const Paint& paint);
// Texels [x0, x1) of one texture row, using the row's runs to copy or skip whole stretches.
void compositeRuns(std::uint32_t* dst, const std::uint32_t* row, std::span<const TexelRun> runs, int x0, int x1,
                   const Paint& paint);
void fillRow(std::uint32_t* dst, int count, std::uint32_t colour);

}  // namespace engine::raster

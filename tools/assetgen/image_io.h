#pragma once
// Encoding canvases as PNG and JPEG bytes (deterministic: same pixels, same bytes).
#include <cstdint>
#include <vector>

#include "canvas.h"

namespace assetgen {

std::vector<std::uint8_t> encodePng(const Canvas& canvas);
// Opaque JPEG at a fixed quality; alpha is dropped.
std::vector<std::uint8_t> encodeJpeg(const Canvas& canvas, int quality);

}  // namespace assetgen

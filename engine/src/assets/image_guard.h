#pragma once
// Structural checks run before the image decoder sees the bytes. They refuse inputs on which the
// decoder itself misbehaves: JPEG Huffman tables with more than 256 codes (overrun its tables),
// PNG chunks that run past the end of the data (it would allocate what the length claims) and a
// first image-data chunk that is empty (it copies into a buffer it has not made yet).
#include <cstdint>
#include <span>

#include "engine/result.h"

namespace engine::imageguard {

// Ok when the data may be decoded; otherwise why not.
Result<void> check(std::span<const std::uint8_t> bytes);

}  // namespace engine::imageguard

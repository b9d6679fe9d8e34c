#pragma once
// 16-bit mono PCM WAV bytes from float samples.
#include <cstdint>
#include <vector>

#include "synth.h"

namespace assetgen {

std::vector<std::uint8_t> encodeWav(const Samples& samples);

}  // namespace assetgen

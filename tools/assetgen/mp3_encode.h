#pragma once
// MP3 encoding through the system's LAME encoder, run directly (no shell) with fixed arguments.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "synth.h"

namespace assetgen {

inline constexpr const char* kLamePath = "/usr/bin/lame";

// Encodes the samples; nothing (with `error` set) when the encoder is missing or fails.
std::optional<std::vector<std::uint8_t>> encodeMp3(const Samples& samples, std::string* error);

}  // namespace assetgen

#pragma once
// Where the script's text comes from, read with a bound.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/result.h"

namespace sim {

inline constexpr std::size_t kMaxScriptBytes = 64u << 20;

// Reads the script from `file` (a regular file or a pipe), or from standard input when none is
// given, reading at most `limit` + 1 bytes. Fails when the script cannot be read, is a folder or
// a device, or is larger than `limit`.
engine::Result<std::string> readScript(const std::optional<std::filesystem::path>& file,
                                       std::size_t limit = kMaxScriptBytes);

}  // namespace sim

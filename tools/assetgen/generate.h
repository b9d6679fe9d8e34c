#pragma once
// Writes the whole resource tree: images and atlas under res/, effects under sound/.
#include <filesystem>
#include <string>

namespace assetgen {

inline constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// False, with `error` saying why, when the font, the encoder or a write fails.
bool generateAll(const std::filesystem::path& outDir, std::string* error);

}  // namespace assetgen

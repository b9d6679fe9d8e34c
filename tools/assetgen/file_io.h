#pragma once
// Whole-file reads and writes with a message on failure.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

bool writeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string* error);
bool writeFile(const std::filesystem::path& file, std::string_view text, std::string* error);
std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& file, std::string* error);

}  // namespace assetgen

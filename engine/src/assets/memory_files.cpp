#include <string>

#include "engine/assets.h"

namespace engine {

namespace {

// A path's key: its generic form, made lexically normal only when it may have an empty, "." or
// ".." step (normalising every path is slow, and the paths looked up are nearly always normal).
std::string keyOf(const std::filesystem::path& path) {
    std::string key = path.generic_string();
    const bool mayStep =
        key.starts_with('.') || key.find("/.") != std::string::npos || key.find("//") != std::string::npos;
    return mayStep ? path.lexically_normal().generic_string() : key;
}

}  // namespace

void MemoryFiles::add(const std::filesystem::path& path, std::vector<std::uint8_t> bytes) {
    files_.insert_or_assign(keyOf(path), std::move(bytes));
}

const std::vector<std::uint8_t>* MemoryFiles::find(const std::filesystem::path& path) const {
    const auto found = files_.find(keyOf(path));
    return found == files_.end() ? nullptr : &found->second;
}

}  // namespace engine

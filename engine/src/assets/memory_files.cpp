#include <algorithm>
#include <string_view>

#include "engine/assets.h"

namespace engine {

namespace {

// A path's key: its generic form, made lexically normal only when it has an empty, "." or ".."
// step (normalising every path is slow, and the paths looked up are nearly always normal already).
std::string keyOf(const std::filesystem::path& path) {
    std::string key = path.generic_string();
    std::size_t start = 0;
    while (start <= key.size()) {
        const std::size_t end = std::min(key.find('/', start), key.size());
        const std::string_view step(key.data() + start, end - start);
        const bool innerEmpty = step.empty() && start != 0 && end != key.size();
        if (innerEmpty || step == "." || step == "..") return path.lexically_normal().generic_string();
        start = end + 1;
    }
    return key;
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

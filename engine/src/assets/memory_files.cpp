#include "engine/assets.h"

namespace engine {

void MemoryFiles::add(const std::filesystem::path& path, std::vector<std::uint8_t> bytes) {
    files_.insert_or_assign(path.lexically_normal().generic_string(), std::move(bytes));
}

const std::vector<std::uint8_t>* MemoryFiles::find(const std::filesystem::path& path) const {
    const auto found = files_.find(path.lexically_normal().generic_string());
    return found == files_.end() ? nullptr : &found->second;
}

}  // namespace engine

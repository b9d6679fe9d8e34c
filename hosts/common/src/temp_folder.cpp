#include "host/temp_folder.h"

#include <stdlib.h>

#include <string>
#include <system_error>
#include <utility>

namespace host {

engine::Result<TempFolder> TempFolder::create(std::string_view prefix) {
    std::error_code ec;
    const std::filesystem::path system = std::filesystem::temp_directory_path(ec);
    if (ec) return engine::fail("cannot make a temporary folder for the store: " + ec.message());
    // mkdtemp makes the folder owner-only and never reuses an existing one.
    std::string pattern = (system / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return engine::fail("cannot make a temporary folder for the store");
    return TempFolder(pattern);
}

TempFolder::TempFolder(TempFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TempFolder& TempFolder::operator=(TempFolder&& other) noexcept {
    if (this != &other) {
        remove();
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

TempFolder::~TempFolder() { remove(); }

void TempFolder::remove() {
    if (path_.empty()) return;
    std::error_code ignored;
    // A test may have taken the write permission away to see a store fail; it is given back so
    // that everything inside can go.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace host

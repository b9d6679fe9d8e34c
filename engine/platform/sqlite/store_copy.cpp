/*
 * Copies a store's files into a newly made folder and ties that folder's life to one object: the
 * StoreCopy holding its path deletes it on destruction.
 */
#include "store_copy.h"

#include <stdlib.h>

#include <string>
#include <system_error>
#include <utility>

#include "store_files.h"

namespace engine {

Result<StoreCopy> StoreCopy::make(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
    if (ec) return fail("no temporary folder for a copy of the store: " + ec.message());
    // mkdtemp makes the folder owner-only and never reuses an existing one.
    std::string pattern = (temporary / "gridz-store-copy-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return fail("cannot make a temporary folder for a copy of the store");
    // The object owns the folder from here, so a failed copy below still removes it.
    StoreCopy copy{std::filesystem::path(pattern)};
    if (Result<void> copied = store_files::copySet(file, copy.file()); !copied) return fail(copied.error());
    return copy;
}

// Empties the source, so its destructor returns early instead of deleting the folder now owned
// here.
StoreCopy::StoreCopy(StoreCopy&& other) noexcept : folder_(std::exchange(other.folder_, {})) {}

StoreCopy::~StoreCopy() {
    if (folder_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace engine

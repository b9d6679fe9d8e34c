// The data folder a host names, made as the store makes its own.
#include "engine/sqlite_backend.h"

#include "store_files.h"

namespace engine {

Result<void> createDataFolder(const std::filesystem::path& folder) {
    if (Result<void> prepared = store_files::prepareFolder(folder); !prepared) return prepared;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return fail(folder.string() + " is not a folder");
    return {};
}

}  // namespace engine

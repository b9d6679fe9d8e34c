// openSettingsStore: the store file in its folder, with every way of failing ending in a usable
// store (a fresh file, or memory only) and a log line, never in a crash or a lost file.
#include "engine/log.h"
#include "engine/settings.h"
#include "settings/sqlite_store.h"
#include "settings/store_files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<SettingsStore> memoryOnly(const std::string& why) {
    logError("settings", "settings store: " + why + "; this run keeps its settings in memory only");
    return makeMemoryStore();
}

// Renames whatever is at `file` out of the way; false when even that failed.
bool moveAside(const fs::path& file, const std::string& why, std::string& error) {
    std::optional<fs::path> aside = store_files::moveAside(file, error);
    if (!aside) return false;
    logWarning("settings", "settings store " + file.string() + " " + why + "; moved it aside to " +
                               aside->string() + " and started a fresh store");
    return true;
}

}  // namespace

std::unique_ptr<SettingsStore> openSettingsStore(const fs::path& folder) {
    if (std::string error = store_files::prepareFolder(folder); !error.empty()) return memoryOnly(error);
    const fs::path file = folder / "settings.db";
    std::string error;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(file, ec)) && !fs::is_regular_file(fs::status(file, ec)) &&
        !moveAside(file, "is not a file", error)) {
        return memoryOnly(error);
    }
    // Two tries: the file as found, then a fresh one after a damaged file was moved aside.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (error = store_files::createOwnerOnlyFile(file); !error.empty()) return memoryOnly(error);
        SqliteStore::Opened opened = SqliteStore::open(file);
        if (opened.store) return std::move(opened.store);
        error = "cannot use " + file.string() + " (" + opened.reason + ")";
        if (opened.problem != SqliteStore::Problem::Damaged) return memoryOnly(error);
        if (!moveAside(file, "is damaged (" + opened.reason + ")", error)) return memoryOnly(error);
    }
    return memoryOnly(error);
}

}  // namespace engine

// openSettingsStore: the store file in its folder, with every way of failing ending in a usable
// store (a fresh file, the saved entries in memory, or an empty memory) and a log line, never in a
// crash or a lost file. The folder's lock keeps a second running game away from it.
#include "engine/log.h"
#include "engine/sqlite_backend.h"
#include "folder_lock.h"
#include "sqlite_store.h"
#include "store_files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<SettingsStore::Entry>;
using Problem = StoreConnection::Problem;

// How the file was opened: a connection to write it, or the entries to hold in memory only.
struct Outcome {
    std::unique_ptr<StoreConnection> connection;
    Entries entries;
};

Outcome memoryOnly(const std::string& why, Entries entries = {}) {
    logError("settings", "settings store: " + why + "; this run keeps its settings in memory only");
    return {nullptr, std::move(entries)};
}

// Renames whatever is at `file` out of the way; fails when even that failed.
Result<void> moveAside(const fs::path& file, const std::string& why) {
    Result<fs::path> aside = store_files::moveAside(file);
    if (!aside) return fail(aside.error());
    logWarning("settings", "settings store " + file.string() + " " + why + "; moved it aside to " +
                               aside->string() + " and started a fresh store");
    return {};
}

// A file that can be read but not written: the saved game is still shown, and the log says once
// that nothing of this run will be kept.
Outcome readOnly(const fs::path& file, const std::string& why) {
    Result<Entries> saved = StoreConnection::readSaved(file);
    if (!saved) return memoryOnly("cannot use " + file.string() + " (" + why + ")");
    logError("settings", "settings store " + file.string() + " cannot be written (" + why +
                             "); the saved game is shown, but this run cannot save and keeps its "
                             "changes in memory only");
    // Booleans held as 0 or 1, whatever number the file gave them.
    for (auto& entry : *saved) {
        if (entry.type == SettingsStore::Type::Boolean) entry.value = entry.value != 0 ? 1 : 0;
    }
    return {nullptr, std::move(*saved)};
}

// Companions that are not regular files are never SQLite's own: each goes aside alone and the
// database beside them is kept. Fails when one of them could not be moved.
Result<void> moveStrayCompanions(const fs::path& file) {
    for (const store_files::StrayCompanion& stray : store_files::moveStrayCompanions(file)) {
        if (!stray.error.empty()) {
            return fail("its " + stray.suffix + " is " + stray.what + " that cannot be moved aside: " + stray.error);
        }
        logWarning("settings", "settings store " + file.string() + " has a " + stray.suffix + " that is " + stray.what +
                                   "; moved it aside to " + stray.aside.string() + " and kept the saved game");
    }
    return {};
}

Outcome openFile(const fs::path& file) {
    if (Result<void> place = store_files::regularOrAbsent(file); !place) {
        if (Result<void> moved = moveAside(file, place.error()); !moved) return memoryOnly(moved.error());
    }
    if (Result<void> strays = moveStrayCompanions(file); !strays) return readOnly(file, strays.error());
    std::string error;
    // Two tries: the file as found, then a fresh one after a damaged file was moved aside.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (Result<void> created = store_files::createOwnerOnlyFile(file); !created) return memoryOnly(created.error());
        StoreConnection::Opened opened = StoreConnection::open(file);
        if (opened.connection) return {std::move(opened.connection), std::move(opened.saved)};
        if (opened.problem == Problem::Unavailable) return readOnly(file, opened.reason);
        error = "cannot use " + file.string() + " (" + opened.reason + ")";
        if (Result<void> moved = moveAside(file, "is damaged (" + opened.reason + ")"); !moved) {
            return memoryOnly(moved.error());
        }
    }
    return memoryOnly(error);
}

std::unique_ptr<SettingsStore> makeStore(std::optional<FolderLock> lock, const fs::path& file, Outcome outcome) {
    const auto keeping = outcome.connection ? SqliteStore::Keeping::OnDisk : SqliteStore::Keeping::InMemory;
    return std::make_unique<SqliteStore>(std::move(lock), file, std::move(outcome.connection), outcome.entries,
                                         keeping);
}

}  // namespace

std::unique_ptr<SettingsStore> openSettingsStore(const fs::path& folder) {
    const fs::path file = folder / "settings.db";
    if (Result<void> prepared = store_files::prepareFolder(folder); !prepared) {
        return makeStore(std::nullopt, file, memoryOnly(prepared.error()));
    }
    FolderLock lock(folder);
    if (lock.state() == FolderLock::State::InUse) return nullptr;
    if (lock.state() == FolderLock::State::Absent) {
        logWarning("settings", "settings store: " + lock.why() + "; a second copy of the game on this folder "
                               "would not be noticed");
    }
    // The store is opened while the lock is held, so that no second copy reads it half-written.
    Outcome outcome = openFile(file);
    return makeStore(std::move(lock), file, std::move(outcome));
}

std::string folderInUseMessage(const fs::path& folder) {
    return "the game is already running with the data folder " + folder.string();
}

}  // namespace engine

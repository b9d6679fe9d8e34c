#include "sqlite_store.h"

#include "engine/log.h"
#include "store_files.h"

namespace engine {

SqliteStore::SqliteStore(std::optional<FolderLock> lock, std::filesystem::path file,
                         std::unique_ptr<StoreConnection> connection, const std::vector<Entry>& saved,
                         Keeping keeping)
    : EntryStore(saved, "settings store: changes reach the disk again"),
      lock_(std::move(lock)),
      file_(std::move(file)),
      connection_(std::move(connection)),
      keeping_(keeping) {}

// A clean exit leaves no journal: everything is copied into the file and the journal emptied, so
// that a journal found beside the file later can only be a crashed run's own.
SqliteStore::~SqliteStore() {
    if (!commit()) {
        logError("settings", "settings store: the last moves could not be saved to " + file_.string() + " (" +
                                 lastFailure_ + "); the next start shows the game as it was saved before");
    }
    if (!connection_) return;
    if (sqlite::Status emptied = connection_->emptyJournal(); !emptied.ok()) {
        logWarning("settings", "settings store: the journal of " + file_.string() + " could not be emptied (" +
                                   emptied.message + "); it stays beside the file and is read at the next start");
    }
}

// Runs at every commit, changes or not: a file moved away is noticed even while the game is idle.
Result<void> SqliteStore::save(const std::vector<Entry>& changes) {
    if (keeping_ == Keeping::InMemory) return {};
    if (connection_ && !connection_->atItsPath()) leaveMovedFile();
    if (!wholeDue_ && changes.empty()) return {};
    const sqlite::Status status = write(wholeDue_ ? entries() : changes);
    if (status.ok()) {
        wholeDue_ = false;
        return {};
    }
    lastFailure_ = status.message;
    return fail("settings store: cannot write to disk (" + status.message +
                "); changes are kept in memory and written at the next commit");
}

void SqliteStore::leaveMovedFile() {
    logWarning("settings", "settings store " + file_.string() +
                               " was removed, renamed or replaced while the game ran; the whole game is saved "
                               "there again");
    // The moved file gets the journal's last frames, so that wherever it went it holds the game as
    // saved; SQLite leaves the emptied journal at the old path, where it holds nothing.
    connection_->emptyJournal();
    connection_.reset();
    store_files::removeEmptyJournal(file_);
    wholeDue_ = true;
}

Result<void> SqliteStore::reconnect() {
    const std::filesystem::path folder = file_.parent_path();
    if (Result<void> made = store_files::prepareFolder(folder); !made) return made;
    // A folder made again is another folder: this store locks it before writing there, so that a
    // second copy of the game started meanwhile is refused as at any start.
    if (lock_ && lock_->state() == FolderLock::State::Held && !lock_->holds(folder)) {
        FolderLock again(folder);
        if (again.state() != FolderLock::State::Held) return fail(again.why());
        lock_.reset();
        lock_.emplace(std::move(again));
    }
    // What stands at the path now (another file, or journals of the file that went) is not this
    // store's: it goes aside whole, so that the fresh file starts alone.
    if (store_files::anyPresent(file_)) {
        Result<std::filesystem::path> aside = store_files::moveAside(file_);
        if (!aside) return fail(aside.error());
        logWarning("settings", "settings store: moved what was at " + file_.string() + " aside to " +
                                   aside->string());
    }
    if (Result<void> created = store_files::createOwnerOnlyFile(file_); !created) return created;
    StoreConnection::Opened opened = StoreConnection::open(file_);
    if (!opened.connection) return fail(opened.reason);
    connection_ = std::move(opened.connection);
    return {};
}

sqlite::Status SqliteStore::write(const std::vector<Entry>& entries) {
    if (!connection_) {
        if (Result<void> reconnected = reconnect(); !reconnected) return {SQLITE_CANTOPEN, reconnected.error()};
    }
    sqlite::Status status = connection_->write(entries);
    if (status.ok()) return status;
    // A full disk: the journal may hold the room this save needs. It is copied into the file and
    // truncated as far as it can be, and the save tried once more.
    connection_->emptyJournal();
    return connection_->write(entries);
}

}  // namespace engine

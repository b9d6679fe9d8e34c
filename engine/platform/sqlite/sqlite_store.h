#pragma once
// The settings store on a SQLite file. Every row is read into memory on open; reads are served
// from memory, writes change memory at once, and each commit writes the entries that changed in
// one transaction. A file moved away under the game is saved again, whole, at its path; a disk
// that refuses a commit gets its journal emptied and the commit tried again. The store holds its
// folder's lock for its whole life, and keeps the settings in memory only when it has no file
// that it may write.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/backend/entry_store.h"
#include "folder_lock.h"
#include "store_connection.h"

namespace engine {

class SqliteStore final : public EntryStore {
public:
    // Where the settings go: into `file` through a connection, or nowhere beyond memory.
    enum class Keeping { OnDisk, InMemory };
    SqliteStore(std::optional<FolderLock> lock, std::filesystem::path file,
                std::unique_ptr<StoreConnection> connection, const std::vector<Entry>& saved, Keeping keeping);
    // Commits what is left and empties the journal; says so when either fails.
    ~SqliteStore() override;

private:
    Result<void> save(const std::vector<Entry>& changes) override;
    // The file this store wrote is gone from its path: closes it, says so once.
    void leaveMovedFile();
    // A fresh file at the path, whatever was there moved aside; or why there is none.
    Result<void> reconnect();
    sqlite::Status write(const std::vector<Entry>& entries);

    std::optional<FolderLock> lock_;  // first: released only after the connection has closed
    std::filesystem::path file_;
    std::unique_ptr<StoreConnection> connection_;  // null while no file at the path can be written
    Keeping keeping_;
    bool wholeDue_ = false;  // the file at the path lacks entries that did not change: write them all
    std::string lastFailure_;
};

}  // namespace engine

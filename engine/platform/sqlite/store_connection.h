#pragma once
// One writing connection to a settings file: its prepared statements, the worker that runs its
// checkpoints, and the identity of the file it opened, so that a file moved away under the game
// is noticed at the next commit.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/result.h"
#include "engine/settings.h"
#include "sqlite_db.h"
#include "store_files.h"
#include "wal_checkpointer.h"

namespace engine {

class StoreConnection {
public:
    // Why a file could not be opened as a store.
    enum class Problem {
        None,
        Damaged,      // not a database, fails its integrity check, or holds anything we did not make
        Unavailable,  // cannot be opened or written for now (permissions, read-only disk, busy)
    };
    // Not a plain Result: the caller moves a damaged file aside but reads an unavailable one.
    struct Opened {
        std::unique_ptr<StoreConnection> connection;  // set when problem is None
        std::vector<SettingsStore::Entry> saved;      // the rows the file holds
        Problem problem = Problem::None;
        std::string reason;
    };
    // Checks `file` (on a private copy when a journal lies beside it, recovered there as SQLite
    // would in place), then opens it for writing in WAL mode and reads every row.
    static Opened open(const std::filesystem::path& file);
    // The entries of a file this run cannot write, read without creating or changing anything
    // beside it; or why they cannot be read.
    static Result<std::vector<SettingsStore::Entry>> readSaved(const std::filesystem::path& file);

    // Journal pages that make the checkpoint worker copy the journal into the database: few, so
    // that the journal never takes much of a nearly full disk.
    static constexpr int kCheckpointPages = 32;

    struct Statements {
        sqlite::Statement begin, upsert, commit, rollback;
    };
    // Only open() builds a connection; the key keeps the constructor to it while make_unique can call it.
    class Key {
        friend class StoreConnection;
        Key() = default;
    };
    StoreConnection(Key, sqlite::Database db, Statements statements, store_files::FileIdentity identity);

    // Writes `entries` in one transaction; on failure nothing of it stays and the connection is
    // ready for the next try.
    sqlite::Status write(const std::vector<SettingsStore::Entry>& entries);
    // Copies the journal into the database and truncates it to nothing, waiting for a running
    // checkpoint first. Frees the room a refused commit may need on a full disk.
    sqlite::Status emptyJournal();
    // Whether the file at the path this connection opened is still the one it writes: false once
    // the file or its folder was removed, renamed or replaced.
    bool atItsPath() const;

private:
    sqlite::Database db_;
    Statements statements_;
    WalCheckpointer checkpointer_;  // after db_: stops before the connection closes
    store_files::FileIdentity identity_;
};

}  // namespace engine

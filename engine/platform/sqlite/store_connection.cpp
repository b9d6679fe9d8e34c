#include "store_connection.h"

namespace engine {

StoreConnection::StoreConnection(Key, sqlite::Database db, Statements statements,
                                 store_files::FileIdentity identity)
    : db_(std::move(db)),
      statements_(std::move(statements)),
      checkpointer_(db_.get(), kCheckpointPages),
      identity_(identity) {}

sqlite::Status StoreConnection::write(const std::vector<SettingsStore::Entry>& entries) {
    sqlite3* db = db_.get();
    sqlite3_stmt* upsert = statements_.upsert.get();
    sqlite::Status status = sqlite::run(db, statements_.begin.get());
    for (auto entry = entries.begin(); status.ok() && entry != entries.end(); ++entry) {
        sqlite3_bind_text(upsert, 1, entry->key.data(), static_cast<int>(entry->key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert, 2, entry->type == SettingsStore::Type::Boolean ? 1 : 0);
        sqlite3_bind_int(upsert, 3, entry->value);
        status = sqlite::run(db, upsert);
    }
    if (status.ok()) status = sqlite::run(db, statements_.commit.get());
    if (!status.ok() && !sqlite3_get_autocommit(db)) {
        // SQLite rolls some failures back by itself; whatever is still open goes now, so that the
        // next try starts clean and writes every change again.
        sqlite::run(db, statements_.rollback.get());
    }
    return status;
}

sqlite::Status StoreConnection::emptyJournal() {
    checkpointer_.waitIdle();
    std::string blocked;
    sqlite::Status status = sqlite::queryText(db_.get(), "PRAGMA wal_checkpoint(TRUNCATE)", blocked);
    // The first column is 1 when a reader kept the checkpoint from finishing.
    if (status.ok() && blocked != "0") status = {SQLITE_BUSY, "the journal is in use"};
    return status;
}

bool StoreConnection::atItsPath() const {
    // SQLite compares the open file with what is at its path; the identity kept from the open
    // also tells a file replaced by another on a different disk.
    int moved = 0;
    sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    if (moved != 0) return false;
    const char* path = sqlite3_db_filename(db_.get(), "main");
    return path && store_files::identityAt(path) == identity_;
}

}  // namespace engine

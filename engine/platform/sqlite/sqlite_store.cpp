#include "sqlite_store.h"

namespace engine {

SqliteStore::SqliteStore(Key, sqlite::Database db, Statements statements, const std::vector<Entry>& saved)
    : db_(std::move(db)), statements_(std::move(statements)), checkpointer_(db_.get()), entries_(saved) {}

// A clean exit leaves no journal: everything is copied into the file and the journal emptied, so
// that a journal found beside the file later can only be a crashed run's own.
SqliteStore::~SqliteStore() {
    commit();
    checkpointer_.waitIdle();
    sqlite::execute(db_.get(), "PRAGMA wal_checkpoint(TRUNCATE)");
}

int SqliteStore::getInteger(std::string_view key, int defaultValue) const {
    return entries_.getInteger(key, defaultValue);
}

bool SqliteStore::getBool(std::string_view key, bool defaultValue) const { return entries_.getBool(key, defaultValue); }

void SqliteStore::setInteger(std::string_view key, int value) { entries_.setInteger(key, value); }

void SqliteStore::setBool(std::string_view key, bool value) { entries_.setBool(key, value); }

bool SqliteStore::commit() {
    if (!entries_.changed()) return true;
    sqlite::Status status = writeChanges();
    if (status.ok()) {
        entries_.markSaved();
        failures_.succeeded();
        return true;
    }
    if (!sqlite3_get_autocommit(db_.get())) {
        // SQLite rolls some failures back by itself; whatever is still open goes now, so that the
        // next commit starts clean and writes every change again.
        sqlite::run(db_.get(), statements_.rollback.get());
    }
    failures_.failed("settings store: cannot write to disk (" + status.message +
                     "); changes are kept in memory and written at the next commit");
    return false;
}

sqlite::Status SqliteStore::writeChanges() {
    sqlite3* db = db_.get();
    sqlite3_stmt* upsert = statements_.upsert.get();
    if (sqlite::Status status = sqlite::run(db, statements_.begin.get()); !status.ok()) return status;
    for (const Entry& entry : entries_.changes()) {
        sqlite3_bind_text(upsert, 1, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert, 2, entry.type == Type::Boolean ? 1 : 0);
        sqlite3_bind_int(upsert, 3, entry.value);
        if (sqlite::Status status = sqlite::run(db, upsert); !status.ok()) return status;
    }
    return sqlite::run(db, statements_.commit.get());
}

std::vector<SettingsStore::Entry> SqliteStore::entries() const { return entries_.all(); }

}  // namespace engine

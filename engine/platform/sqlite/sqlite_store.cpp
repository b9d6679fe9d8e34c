#include "sqlite_store.h"

#include "engine/log.h"

namespace engine {

SqliteStore::SqliteStore(Key, sqlite::Database db, Statements statements, Slots slots)
    : db_(std::move(db)), statements_(std::move(statements)), checkpointer_(db_.get()), slots_(std::move(slots)) {}

// A clean exit leaves no journal: everything is copied into the file and the journal emptied, so
// that a journal found beside the file later can only be a crashed run's own.
SqliteStore::~SqliteStore() {
    commit();
    checkpointer_.waitIdle();
    sqlite::execute(db_.get(), "PRAGMA wal_checkpoint(TRUNCATE)");
}

const SqliteStore::Slot* SqliteStore::find(std::string_view key, Type type) const {
    auto it = slots_.find(key);
    if (it == slots_.end() || it->second.type != type) return nullptr;
    return &it->second;
}

int SqliteStore::getInteger(std::string_view key, int defaultValue) const {
    const Slot* slot = find(key, Type::Integer);
    return slot ? slot->value : defaultValue;
}

bool SqliteStore::getBool(std::string_view key, bool defaultValue) const {
    const Slot* slot = find(key, Type::Boolean);
    return slot ? slot->value != 0 : defaultValue;
}

void SqliteStore::setInteger(std::string_view key, int value) { set(key, Type::Integer, value); }

void SqliteStore::setBool(std::string_view key, bool value) { set(key, Type::Boolean, value ? 1 : 0); }

void SqliteStore::set(std::string_view key, Type type, int value) {
    auto it = slots_.find(key);
    if (it == slots_.end()) {
        it = slots_.emplace(std::string(key), Slot{type, value, false}).first;
    } else if (it->second.type == type && it->second.value == value) {
        return;  // a save rewrites every cell; only the changed ones need to reach the disk
    } else {
        it->second.type = type;
        it->second.value = value;
    }
    if (!it->second.dirty) {
        it->second.dirty = true;
        dirty_.push_back(it);
    }
}

bool SqliteStore::commit() {
    if (dirty_.empty()) return true;
    sqlite::Status status = writeDirty();
    if (status.ok()) {
        for (auto it : dirty_) it->second.dirty = false;
        dirty_.clear();
    } else if (!sqlite3_get_autocommit(db_.get())) {
        // SQLite rolls some failures back by itself; whatever is still open goes now, so that the
        // next commit starts clean and writes the whole dirty set again.
        sqlite::run(db_.get(), statements_.rollback.get());
    }
    noteCommitResult(status);
    return status.ok();
}

sqlite::Status SqliteStore::writeDirty() {
    sqlite3* db = db_.get();
    sqlite3_stmt* upsert = statements_.upsert.get();
    if (sqlite::Status status = sqlite::run(db, statements_.begin.get()); !status.ok()) return status;
    for (auto it : dirty_) {
        sqlite3_bind_text(upsert, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, it->second.type == Type::Boolean ? 1 : 0);
        sqlite3_bind_int(upsert, 3, it->second.value);
        if (sqlite::Status status = sqlite::run(db, upsert); !status.ok()) return status;
    }
    return sqlite::run(db, statements_.commit.get());
}

void SqliteStore::noteCommitResult(const sqlite::Status& status) {
    // One line when writing starts to fail and one when it works again, not one every frame.
    if (status.ok()) {
        if (failing_) logInfo("settings", "settings store: changes reach the disk again");
        failing_ = false;
        return;
    }
    if (!failing_) {
        logWarning("settings", "settings store: cannot write to disk (" + status.message +
                                   "); changes are kept in memory and written at the next commit");
    }
    failing_ = true;
}

std::vector<SettingsStore::Entry> SqliteStore::entries() const {
    std::vector<Entry> all;
    all.reserve(slots_.size());
    for (const auto& [key, slot] : slots_) all.push_back({key, slot.type, slot.value});
    return all;
}

}  // namespace engine

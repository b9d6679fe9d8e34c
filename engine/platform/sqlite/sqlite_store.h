#pragma once
// The settings store on a SQLite file. Every row is read into memory on open; reads are served
// from memory, writes change memory at once, and commit() writes the entries that changed in one
// transaction.
#include <filesystem>
#include <memory>

#include "engine/result.h"
#include "engine/settings.h"
#include "settings/save_failure_log.h"
#include "settings/typed_entries.h"
#include "sqlite_db.h"
#include "wal_checkpointer.h"

namespace engine {

class SqliteStore final : public SettingsStore {
public:
    // Why a file could not be opened as a store.
    enum class Problem {
        None,
        Damaged,      // not a database, fails its integrity check, or holds other tables
        Unavailable,  // cannot be opened or written for now (permissions, read-only disk, busy)
    };
    // Not a plain Result: the caller moves a damaged file aside but reads an unavailable one.
    struct Opened {
        std::unique_ptr<SqliteStore> store;  // set when problem is None
        Problem problem = Problem::None;
        std::string reason;
    };
    static Opened open(const std::filesystem::path& file);
    // The entries of a file this run cannot write, read through a read-only connection that
    // leaves the file and its journal as they are; or why they cannot be read.
    static Result<std::vector<Entry>> readSaved(const std::filesystem::path& file);

    struct Statements {
        sqlite::Statement begin, upsert, commit, rollback;
    };
    // Only open() builds a store; the key keeps the constructor to it while make_unique can call it.
    class Key {
        friend class SqliteStore;
        Key() = default;
    };
    SqliteStore(Key, sqlite::Database db, Statements statements, const std::vector<Entry>& saved);

    ~SqliteStore() override;
    int getInteger(std::string_view key, int defaultValue) const override;
    bool getBool(std::string_view key, bool defaultValue) const override;
    void setInteger(std::string_view key, int value) override;
    void setBool(std::string_view key, bool value) override;
    bool commit() override;
    std::vector<Entry> entries() const override;

private:
    sqlite::Status writeChanges();

    sqlite::Database db_;
    Statements statements_;
    WalCheckpointer checkpointer_;  // after db_: stops before the connection closes
    TypedEntries entries_;
    SaveFailureLog failures_{"settings store: changes reach the disk again"};
};

}  // namespace engine

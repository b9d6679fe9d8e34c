#pragma once
// The settings store on a SQLite file. Every row is read into memory on open; reads are served
// from memory, writes change memory at once, and commit() writes the entries that changed in one
// transaction. A file moved away under the game is saved again, whole, at its path; a disk that
// refuses a commit gets its journal emptied and the commit tried again.
#include <filesystem>
#include <memory>

#include "engine/result.h"
#include "engine/settings.h"
#include "settings/save_failure_log.h"
#include "settings/typed_entries.h"
#include "store_connection.h"

namespace engine {

class SqliteStore final : public SettingsStore {
public:
    using Problem = StoreConnection::Problem;
    struct Opened {
        std::unique_ptr<SqliteStore> store;  // set when problem is None
        Problem problem = Problem::None;
        std::string reason;
    };
    static Opened open(const std::filesystem::path& file);
    // The entries of a file this run cannot write; see StoreConnection::readSaved.
    static Result<std::vector<Entry>> readSaved(const std::filesystem::path& file) {
        return StoreConnection::readSaved(file);
    }

    SqliteStore(std::filesystem::path file, std::unique_ptr<StoreConnection> connection,
                const std::vector<Entry>& saved);
    // Commits what is left and empties the journal; says so when either fails.
    ~SqliteStore() override;
    int getInteger(std::string_view key, int defaultValue) const override;
    bool getBool(std::string_view key, bool defaultValue) const override;
    void setInteger(std::string_view key, int value) override;
    void setBool(std::string_view key, bool value) override;
    bool commit() override;
    std::vector<Entry> entries() const override;

private:
    // The file this store wrote is gone from its path: closes it, says so once.
    void leaveMovedFile();
    // A fresh file at the path, whatever was there moved aside; or why there is none.
    Result<void> reconnect();
    sqlite::Status save(const std::vector<Entry>& entries);

    std::filesystem::path file_;
    std::unique_ptr<StoreConnection> connection_;  // null while no file at the path can be written
    TypedEntries entries_;
    bool wholeDue_ = false;  // the file at the path lacks entries that did not change: write them all
    std::string lastFailure_;
    SaveFailureLog failures_{"settings store: changes reach the disk again"};
};

}  // namespace engine

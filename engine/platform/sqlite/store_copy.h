#pragma once
// A private copy of a store's files in a fresh owner-only folder under the temporary directory,
// removed with everything in it when the copy goes. SQLite may recover a journal in the copy (replay
// a write-ahead log, roll back a hot rollback journal) while the files as found stay untouched,
// even in a folder this run may only read.
#include <filesystem>

#include "engine/result.h"

namespace engine {

class StoreCopy {
public:
    // Copies `file` and its journals; fails when no private folder can be made or a file not copied.
    static Result<StoreCopy> make(const std::filesystem::path& file);
    ~StoreCopy();
    StoreCopy(StoreCopy&& other) noexcept;
    StoreCopy& operator=(StoreCopy&&) = delete;
    StoreCopy(const StoreCopy&) = delete;
    StoreCopy& operator=(const StoreCopy&) = delete;

    // The copy of the database, its journals beside it.
    std::filesystem::path file() const { return folder_ / "settings.db"; }

private:
    explicit StoreCopy(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::filesystem::path folder_;  // empty once moved from
};

}  // namespace engine

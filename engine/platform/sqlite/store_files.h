#pragma once
// The files of the settings store on disk: its owner-only folder and file, and moving a damaged
// store aside so that a fresh one can start without losing the old bytes. The database and its
// "-wal", "-shm" and "-journal" companions are one set: a damaged store moves with all of them,
// while a companion that is not a regular file moves alone.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/result.h"

namespace engine::store_files {

// Creates `folder` and every missing folder above it with mode 0700 when it does not exist.
// Fails with what went wrong.
Result<void> prepareFolder(const std::filesystem::path& folder);

// Creates `file` with mode 0600 when it does not exist; never follows a symlink.
Result<void> createOwnerOnlyFile(const std::filesystem::path& file);

// Narrows `file` and its companions, where present, to mode 0600 (never through a symlink).
void restrictToOwner(const std::filesystem::path& file);

// Whether `file` can be opened as a store as far as its own place goes: fails with what stands
// there when it is present but not a regular file (a folder, a symlink, a device).
Result<void> regularOrAbsent(const std::filesystem::path& file);

// A companion of `file` that is not a regular file (a folder, a symlink, a pipe) was never
// SQLite's own, which only ever makes regular files there.
struct StrayCompanion {
    std::string suffix;                 // "-wal", "-shm" or "-journal"
    std::string what;                   // "a folder", "a symlink", ...
    std::filesystem::path aside;        // where it went; empty when it could not be moved
    std::string error;                  // why not, when it could not be moved
};
// Renames each stray companion of `file` to "<file>.corrupt-N<suffix>" (one free N for all of
// them), leaving the database and its regular companions where they are.
std::vector<StrayCompanion> moveStrayCompanions(const std::filesystem::path& file);

// Whether a rollback journal or a write-ahead log (a regular file) lies beside `file`.
bool hasJournal(const std::filesystem::path& file);

// Removes the "-wal" of `file` when it is an empty regular file, with the "-shm" index beside it:
// an emptied journal holds nothing (SQLite rebuilds the index from the journal).
void removeEmptyJournal(const std::filesystem::path& file);

// Whether `file` or any of its companions is present.
bool anyPresent(const std::filesystem::path& file);

// What a path names on disk, to tell whether the file at a path is still the one opened there.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
// The identity of what is at `path` itself (a symlink not followed), or nothing when absent.
std::optional<FileIdentity> identityAt(const std::filesystem::path& path);

// Copies `file` and its journals, where present, to `copy` and its companions, each created
// owner-only and never through a symlink. The "-shm" index is left out: SQLite rebuilds it from
// the log.
Result<void> copySet(const std::filesystem::path& file, const std::filesystem::path& copy);

// Renames `file` (whatever it is) to "<file>.corrupt-N" with the first N free, taking its
// companions along as "<file>.corrupt-N-wal" and so on; a symlink is renamed, its target left
// alone. Never deletes anything. Answers the new path, or why the rename failed.
Result<std::filesystem::path> moveAside(const std::filesystem::path& file);

}  // namespace engine::store_files

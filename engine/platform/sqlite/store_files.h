#pragma once
// The files of the settings store on disk: its owner-only folder and file, and moving a damaged
// store aside so that a fresh one can start without losing the old bytes. The database and its
// "-wal", "-shm" and "-journal" companions are one set: they move together.
#include <filesystem>
#include <string>

#include "engine/result.h"

namespace engine::store_files {

// Creates `folder` and every missing folder above it with mode 0700 when it does not exist.
// Fails with what went wrong.
Result<void> prepareFolder(const std::filesystem::path& folder);

// Creates `file` with mode 0600 when it does not exist; never follows a symlink.
Result<void> createOwnerOnlyFile(const std::filesystem::path& file);

// Narrows `file` and its companions, where present, to mode 0600 (never through a symlink).
void restrictToOwner(const std::filesystem::path& file);

// Whether `file` can be opened as a store as far as its files go: fails with what stands in the
// way when the file, or one of its companions, is present but not a regular file (a folder, a
// symlink, a device).
Result<void> onlyRegularFiles(const std::filesystem::path& file);

// Renames `file` (whatever it is) to "<file>.corrupt-N" with the first N free, taking its
// companions along as "<file>.corrupt-N-wal" and so on; a symlink is renamed, its target left
// alone. Never deletes anything. Answers the new path, or why the rename failed.
Result<std::filesystem::path> moveAside(const std::filesystem::path& file);

}  // namespace engine::store_files

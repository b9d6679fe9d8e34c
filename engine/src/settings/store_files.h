#pragma once
// The files of the settings store on disk: its owner-only folder and file, and moving a damaged
// store aside so that a fresh one can start without losing the old bytes.
#include <filesystem>
#include <optional>
#include <string>

namespace engine::store_files {

// Creates `folder` (mode 0700; missing parents get the usual modes) when it does not exist.
// Returns an empty string on success, else what went wrong.
std::string prepareFolder(const std::filesystem::path& folder);

// Creates `file` with mode 0600 when it does not exist.
std::string createOwnerOnlyFile(const std::filesystem::path& file);

// Narrows `file` and its "-wal", "-shm" and "-journal" companions, where present, to mode 0600.
void restrictToOwner(const std::filesystem::path& file);

// Renames `file` (file or folder) to "<file>.corrupt-N" with the first N free, taking its "-wal"
// "-shm" and "-journal" companions along as "<file>.corrupt-N-wal" and so on. Never deletes anything.
// Returns the new path, or nothing (and `error` says why) when the rename failed.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& error);

}  // namespace engine::store_files

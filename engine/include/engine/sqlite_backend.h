#pragma once
// The settings store on disk: a SQLite file in the player's data folder, for the native hosts
// (the browser has its own store in localStorage). SQLite stays behind this header.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/result.h"
#include "engine/settings.h"

namespace engine {

// The real store: "settings.db" (SQLite, WAL) in `folder`, created owner-only when missing.
// One running game per data folder: the store holds the folder's lock for its whole life and
// gives nullptr when another open store, in this process or another, holds it (a killed
// process holds nothing). Otherwise never fails: a store that is damaged, or has anything but
// files in its place, is moved aside with a log line and a fresh one is started; one that
// cannot be written is read into memory; in memory only, if even that is impossible.
std::unique_ptr<SettingsStore> openSettingsStore(const std::filesystem::path& folder);

// What a host says, and exits with, when openSettingsStore(folder) gave nullptr.
std::string folderInUseMessage(const std::filesystem::path& folder);

// Creates the data folder (any path the host picks) owner-only (0700), with its missing parents,
// when it is missing, as the store would; hosts call it to report an unusable folder before
// starting; fails with what went wrong.
Result<void> createDataFolder(const std::filesystem::path& folder);

}  // namespace engine

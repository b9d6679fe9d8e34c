#pragma once
// The localStorage side of the settings store: reading, validating and writing the one JSON text.
#include <optional>
#include <string>
#include <vector>

#include "engine/settings.h"

namespace engine::web {

// The entries stored under `storageKey`: none for a missing text; a text that is not a valid store
// is moved aside (with a console warning) and reads as empty. Nothing when localStorage is not
// usable at all.
std::optional<std::vector<SettingsStore::Entry>> readStoredEntries(const std::string& storageKey);

// Applies `changes` to the store read by readStoredEntries and writes it whole under `storageKey`
// in one setItem; false when that was refused (the changes are kept for the next write).
bool writeStoredChanges(const std::string& storageKey, const std::vector<SettingsStore::Entry>& changes);

}  // namespace engine::web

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

// Replaces the text under `storageKey` with `entries` in one setItem; false when it was refused.
bool writeStoredEntries(const std::string& storageKey, const std::vector<SettingsStore::Entry>& entries);

}  // namespace engine::web

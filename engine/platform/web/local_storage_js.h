#pragma once
// The localStorage side of the settings store: reading, validating and writing the one JSON text.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/settings.h"

namespace engine::web {

// The entries stored under `storageKey`: none for a missing text; a text that is not a valid store
// is moved aside (with a console warning) and reads as empty. Nothing when localStorage is not
// usable at all.
std::optional<std::vector<SettingsStore::Entry>> readStoredEntries(const std::string& storageKey);

// The ids the page knows the store's keys by: a stored entry's is its index in what
// readStoredEntries returned; a new key's text is handed over once, on its first save, and each
// later save names it by its id.
class StoredKeyIds {
public:
    explicit StoredKeyIds(const std::vector<SettingsStore::Entry>& stored = {});
    // Gives the keys of `entries` that have none their ids, all in one call to the page.
    void add(const std::vector<SettingsStore::Entry>& entries);
    // The id of a key that has one.
    int at(const std::string& key) const { return ids_.at(key); }

private:
    std::unordered_map<std::string, int> ids_;
};

// Applies `changes` to the store read by readStoredEntries and writes it whole under its key in one
// setItem; false when that was refused (the changes are kept for the next write).
bool writeStoredChanges(StoredKeyIds& ids, const std::vector<SettingsStore::Entry>& changes);

}  // namespace engine::web

#pragma once
// What every settings store keeps in memory: typed entries under text keys, sorted by key, that
// know which of them changed since the last save. Writing the value an entry already holds, with
// its type, changes nothing: a save rewrites every cell of the game, and only the cells that
// differ need to reach the disk.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings.h"

namespace engine {

class TypedEntries {
public:
    using Entry = SettingsStore::Entry;
    using Type = SettingsStore::Type;

    TypedEntries() = default;
    // Holds `entries` as saved, with no changes; of two entries with one key the later counts.
    explicit TypedEntries(const std::vector<Entry>& entries);

    // A key that is absent, or holds the other type, reads as the default.
    int getInteger(std::string_view key, int defaultValue) const;
    bool getBool(std::string_view key, bool defaultValue) const;
    void setInteger(std::string_view key, int value) { set(key, Type::Integer, value); }
    void setBool(std::string_view key, bool value) { set(key, Type::Boolean, value ? 1 : 0); }

    // Every entry, sorted by key.
    std::vector<Entry> all() const;
    // The entries that changed since the last markSaved(), in the order they first changed.
    std::vector<Entry> changes() const;
    bool changed() const { return !changed_.empty(); }
    void markSaved();

private:
    struct Slot {
        Type type = Type::Integer;
        int value = 0;
        bool changed = false;
    };
    using Slots = std::map<std::string, Slot, std::less<>>;

    const Slot* find(std::string_view key, Type type) const;
    void set(std::string_view key, Type type, int value);

    Slots slots_;
    std::vector<Slots::iterator> changed_;  // map iterators stay valid while entries are added
};

}  // namespace engine

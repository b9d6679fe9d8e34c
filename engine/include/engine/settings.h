#pragma once
// The persistent key-value settings store: typed integer and boolean entries under text keys.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads are served from memory; writes apply to memory at once and reach disk at commit(), which
// the stage calls at the end of every frame, when the app goes to the background and at exit.
class SettingsStore {
public:
    enum class Type { Integer, Boolean };
    struct Entry {
        std::string key;
        Type type = Type::Integer;
        int value = 0;  // booleans as 0 or 1
        bool operator==(const Entry&) const = default;
    };

    virtual ~SettingsStore() = default;
    // A key that is absent, or holds the other type, reads as the default.
    virtual int getInteger(std::string_view key, int defaultValue) const = 0;
    virtual bool getBool(std::string_view key, bool defaultValue) const = 0;
    virtual void setInteger(std::string_view key, int value) = 0;
    virtual void setBool(std::string_view key, bool value) = 0;
    // Writes every change since the last commit in one transaction. Returns false when the disk
    // refused it; the values stay in memory and the next commit tries again.
    virtual bool commit() = 0;
    // Every entry, sorted by key.
    virtual std::vector<Entry> entries() const = 0;
};

// Lives in memory only, holding `entries` to begin with.
std::unique_ptr<SettingsStore> makeMemoryStore(const std::vector<SettingsStore::Entry>& entries = {});

}  // namespace engine

#pragma once
// The persistent key-value settings store: typed integer and boolean entries under text keys.
#include <filesystem>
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

// For unit tests: lives in memory only.
std::unique_ptr<SettingsStore> makeMemoryStore();

// The real store: "settings.db" (SQLite, WAL) in `folder`, created owner-only when missing.
// Never fails: a store that cannot be opened or is damaged is moved aside with a log line and a
// fresh one is started (in memory only, if even that is impossible).
std::unique_ptr<SettingsStore> openSettingsStore(const std::filesystem::path& folder);

// $XDG_DATA_HOME/gridz, else ~/.local/share/gridz.
std::filesystem::path defaultDataFolder();
// $XDG_CONFIG_HOME/gridz, else ~/.config/gridz: what a host keeps about itself (not the game).
std::filesystem::path defaultConfigFolder();

// Creates the data folder owner-only (0700) when it is missing, as the store would; hosts call it
// to report an unusable folder before starting. Empty on success, else what went wrong.
std::string createDataFolder(const std::filesystem::path& folder);

}  // namespace engine

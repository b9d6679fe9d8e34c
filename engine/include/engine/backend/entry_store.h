#pragma once
// Part of the backend kit: what a backend may build on and rely on, and nothing of the core's
// internals. This header holds the settings store a backend makes concrete.
//
// EntryStore keeps the typed entries in memory, serves every read and write from there and knows
// which entries changed since the last save. Its commit() hands those changes to save(), the one
// function a backend writes: it keeps them wherever the backend keeps settings. When save() fails,
// the changes stay and the next commit() hands them over again; one warning is logged for a run of
// failures (save()'s own words) and one notice when saving works again.
#include <memory>
#include <string>
#include <vector>

#include "engine/result.h"
#include "engine/settings.h"

namespace engine {

class EntryStore : public SettingsStore {
public:
    // Holds `saved` as saved, with no changes (of two entries with one key the later counts);
    // `recovered` is the notice logged when saving works again after failing.
    explicit EntryStore(const std::vector<Entry>& saved = {}, std::string recovered = {});
    ~EntryStore() override;
    EntryStore(const EntryStore&) = delete;
    EntryStore& operator=(const EntryStore&) = delete;

    int getInteger(std::string_view key, int defaultValue) const final;
    bool getBool(std::string_view key, bool defaultValue) const final;
    void setInteger(std::string_view key, int value) final;
    void setBool(std::string_view key, bool value) final;
    // Calls save() with the changes, even with none (a backend may have its own reason to write),
    // and marks them saved when it succeeds.
    bool commit() final;
    std::vector<Entry> entries() const final;

protected:
    // Keeps `changes` (the entries that changed since the last successful save, in the order they
    // first changed; entries() has them all), or says in one line why not.
    virtual Result<void> save(const std::vector<Entry>& changes) = 0;

private:
    struct Held;
    std::unique_ptr<Held> held_;
};

}  // namespace engine

// The settings store of the page: typed entries in memory, saved whole to localStorage at each
// commit that has changes (only the changes cross over to the page, which keeps the rest).
#include <memory>
#include <optional>

#include "engine/web_backend.h"
#include "local_storage_js.h"
#include "settings/save_failure_log.h"
#include "settings/typed_entries.h"

namespace engine::web {

namespace {

class LocalStorageStore : public SettingsStore {
public:
    // Without `stored` (no usable localStorage) the entries live in memory only.
    LocalStorageStore(std::string storageKey, const std::optional<std::vector<Entry>>& stored)
        : storageKey_(std::move(storageKey)),
          persistent_(stored.has_value()),
          entries_(stored.value_or(std::vector<Entry>{})) {}

    int getInteger(std::string_view key, int defaultValue) const override {
        return entries_.getInteger(key, defaultValue);
    }
    bool getBool(std::string_view key, bool defaultValue) const override { return entries_.getBool(key, defaultValue); }
    void setInteger(std::string_view key, int value) override { entries_.setInteger(key, value); }
    void setBool(std::string_view key, bool value) override { entries_.setBool(key, value); }

    bool commit() override {
        if (!entries_.changed() || !persistent_) return true;
        if (!writeStoredChanges(storageKey_, entries_.changes())) {
            failures_.failed("localStorage refused the save; the settings stay in memory and are retried");
            return false;
        }
        failures_.succeeded();
        entries_.markSaved();
        return true;
    }

    std::vector<Entry> entries() const override { return entries_.all(); }

private:
    std::string storageKey_;
    bool persistent_;
    TypedEntries entries_;
    SaveFailureLog failures_{"localStorage takes the settings again"};
};

}  // namespace

std::unique_ptr<SettingsStore> openLocalStorageStore(const std::string& storageKey) {
    return std::make_unique<LocalStorageStore>(storageKey, readStoredEntries(storageKey));
}

}  // namespace engine::web

// The settings store of the page: typed entries in memory, saved whole to localStorage at each
// commit that has changes (only the changes cross over to the page, which keeps the rest and the
// key it is stored under).
#include <memory>
#include <optional>

#include "engine/backend/entry_store.h"
#include "engine/web_backend.h"
#include "local_storage_js.h"

namespace engine::web {

namespace {

// The stored entries; none without localStorage.
const std::vector<SettingsStore::Entry>& entriesOf(const std::optional<std::vector<SettingsStore::Entry>>& stored) {
    static const std::vector<SettingsStore::Entry> none;
    return stored ? *stored : none;
}

class LocalStorageStore final : public EntryStore {
public:
    // Without `stored` (no usable localStorage) the entries live in memory only.
    explicit LocalStorageStore(const std::optional<std::vector<Entry>>& stored)
        : EntryStore(entriesOf(stored), "localStorage takes the settings again"),
          keyIds_(entriesOf(stored)),
          persistent_(stored.has_value()) {}

private:
    Result<void> save(const std::vector<Entry>& changes) override {
        if (changes.empty() || !persistent_) return {};
        if (!writeStoredChanges(keyIds_, changes)) {
            return fail("localStorage refused the save; the settings stay in memory and are retried");
        }
        return {};
    }

    StoredKeyIds keyIds_;
    bool persistent_;
};

}  // namespace

std::unique_ptr<SettingsStore> openLocalStorageStore(const std::string& storageKey) {
    return std::make_unique<LocalStorageStore>(readStoredEntries(storageKey));
}

}  // namespace engine::web

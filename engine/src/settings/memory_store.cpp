// The store that lives in memory only: for tests, and for a run whose store cannot be opened.
#include "engine/backend/entry_store.h"

namespace engine {

namespace {

class MemoryStore final : public EntryStore {
public:
    using EntryStore::EntryStore;

private:
    Result<void> save(const std::vector<Entry>&) override { return {}; }
};

}  // namespace

std::unique_ptr<SettingsStore> makeMemoryStore(const std::vector<SettingsStore::Entry>& entries) {
    // Booleans held as 0 or 1, whatever number a read-only file gave them.
    std::vector<SettingsStore::Entry> held = entries;
    for (auto& entry : held) {
        if (entry.type == SettingsStore::Type::Boolean) entry.value = entry.value != 0 ? 1 : 0;
    }
    return std::make_unique<MemoryStore>(held);
}

}  // namespace engine

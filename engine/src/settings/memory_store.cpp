// The store that lives in memory only: for tests, and for a run whose store cannot be opened.
#include "engine/settings.h"
#include "settings/typed_entries.h"

namespace engine {

namespace {

class MemoryStore final : public SettingsStore {
public:
    explicit MemoryStore(const std::vector<Entry>& entries) : entries_(entries) {}

    int getInteger(std::string_view key, int defaultValue) const override {
        return entries_.getInteger(key, defaultValue);
    }
    bool getBool(std::string_view key, bool defaultValue) const override { return entries_.getBool(key, defaultValue); }
    void setInteger(std::string_view key, int value) override { entries_.setInteger(key, value); }
    void setBool(std::string_view key, bool value) override { entries_.setBool(key, value); }
    bool commit() override {
        entries_.markSaved();
        return true;
    }
    std::vector<Entry> entries() const override { return entries_.all(); }

private:
    TypedEntries entries_;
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

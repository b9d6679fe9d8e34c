// The settings store of the page: the engine's memory store plus a dirty flag, saved whole to
// localStorage at each commit that has changes.
#include <memory>

#include "engine/log.h"
#include "engine/web_backend.h"
#include "local_storage_js.h"

namespace engine::web {

namespace {

constexpr const char* kTag = "settings";

class LocalStorageStore : public SettingsStore {
public:
    LocalStorageStore(std::string storageKey, bool persistent)
        : storageKey_(std::move(storageKey)), persistent_(persistent) {}

    void load(const std::vector<Entry>& entries) {
        for (const auto& entry : entries) {
            if (entry.type == Type::Boolean) {
                memory_->setBool(entry.key, entry.value != 0);
            } else {
                memory_->setInteger(entry.key, entry.value);
            }
        }
    }

    int getInteger(std::string_view key, int defaultValue) const override {
        return memory_->getInteger(key, defaultValue);
    }
    bool getBool(std::string_view key, bool defaultValue) const override { return memory_->getBool(key, defaultValue); }

    void setInteger(std::string_view key, int value) override {
        // Present as an integer with this value exactly when both defaults read back as it.
        if (memory_->getInteger(key, value) == value && memory_->getInteger(key, ~value) == value) return;
        memory_->setInteger(key, value);
        dirty_ = true;
    }
    void setBool(std::string_view key, bool value) override {
        if (memory_->getBool(key, value) == value && memory_->getBool(key, !value) == value) return;
        memory_->setBool(key, value);
        dirty_ = true;
    }

    bool commit() override {
        if (!dirty_ || !persistent_) return true;
        if (!writeStoredEntries(storageKey_, memory_->entries())) {
            if (!refused_) logWarning(kTag, "localStorage refused the save; the settings stay in memory and are retried");
            refused_ = true;
            return false;
        }
        if (refused_) logInfo(kTag, "localStorage takes the settings again");
        refused_ = false;
        dirty_ = false;
        return true;
    }

    std::vector<Entry> entries() const override { return memory_->entries(); }

private:
    std::unique_ptr<SettingsStore> memory_ = makeMemoryStore();
    std::string storageKey_;
    bool persistent_;
    bool dirty_ = false;
    bool refused_ = false;  // the last commit failed: warn once, not every frame
};

}  // namespace

std::unique_ptr<SettingsStore> openLocalStorageStore(const std::string& storageKey) {
    const auto stored = readStoredEntries(storageKey);
    auto store = std::make_unique<LocalStorageStore>(storageKey, stored.has_value());
    if (stored) store->load(*stored);
    return store;
}

}  // namespace engine::web

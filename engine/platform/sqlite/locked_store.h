#pragma once
// A store that holds its data folder's lock for as long as it lives; everything else is the
// wrapped store's.
#include "engine/settings.h"
#include "folder_lock.h"

namespace engine {

class LockedStore final : public SettingsStore {
public:
    LockedStore(FolderLock lock, std::unique_ptr<SettingsStore> store)
        : lock_(std::move(lock)), store_(std::move(store)) {}

    int getInteger(std::string_view key, int defaultValue) const override {
        return store_->getInteger(key, defaultValue);
    }
    bool getBool(std::string_view key, bool defaultValue) const override { return store_->getBool(key, defaultValue); }
    void setInteger(std::string_view key, int value) override { store_->setInteger(key, value); }
    void setBool(std::string_view key, bool value) override { store_->setBool(key, value); }
    bool commit() override { return store_->commit(); }
    std::vector<Entry> entries() const override { return store_->entries(); }

private:
    FolderLock lock_;                       // first: released only after the store has closed
    std::unique_ptr<SettingsStore> store_;
};

}  // namespace engine

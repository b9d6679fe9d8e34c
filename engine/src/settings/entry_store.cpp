/*
 * Serves settings from memory and leaves the writing to save(). Reads and writes touch only the
 * held entries; commit() passes the changed ones to save() and marks them saved only when that
 * worked, so after a failure the next commit offers them again.
 */
#include "engine/backend/entry_store.h"

#include "settings/save_failure_log.h"
#include "settings/typed_entries.h"

namespace engine {

struct EntryStore::Held {
    TypedEntries entries;
    SaveFailureLog failures;
};

EntryStore::EntryStore(const std::vector<Entry>& saved, std::string recovered)
    : held_(std::make_unique<Held>(Held{TypedEntries(saved), SaveFailureLog(std::move(recovered))})) {}

EntryStore::~EntryStore() = default;

int EntryStore::getInteger(std::string_view key, int defaultValue) const {
    return held_->entries.getInteger(key, defaultValue);
}

bool EntryStore::getBool(std::string_view key, bool defaultValue) const {
    return held_->entries.getBool(key, defaultValue);
}

void EntryStore::setInteger(std::string_view key, int value) { held_->entries.setInteger(key, value); }

void EntryStore::setBool(std::string_view key, bool value) { held_->entries.setBool(key, value); }

bool EntryStore::commit() {
    // An empty list reaches save() too, so a commit without changes can also end a run of
    // failures.
    if (Result<void> saved = save(held_->entries.changes()); !saved) {
        held_->failures.failed(saved.error());
        return false;
    }
    held_->entries.markSaved();
    held_->failures.succeeded();
    return true;
}

std::vector<SettingsStore::Entry> EntryStore::entries() const { return held_->entries.all(); }

}  // namespace engine

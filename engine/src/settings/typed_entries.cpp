/*
 * Holds the settings in a sorted map and tracks which slots await a save. set() flags a slot and
 * lists it in changed_, changes() reads that list, and markSaved() clears both. Flag and list must
 * agree, or a slot would be saved twice or missed.
 */
#include "settings/typed_entries.h"

namespace engine {

TypedEntries::TypedEntries(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) slots_.insert_or_assign(entry.key, Slot{entry.type, entry.value, false});
}

const TypedEntries::Slot* TypedEntries::find(std::string_view key, Type type) const {
    const auto it = slots_.find(key);
    if (it == slots_.end() || it->second.type != type) return nullptr;
    return &it->second;
}

int TypedEntries::getInteger(std::string_view key, int defaultValue) const {
    const Slot* slot = find(key, Type::Integer);
    return slot ? slot->value : defaultValue;
}

bool TypedEntries::getBool(std::string_view key, bool defaultValue) const {
    const Slot* slot = find(key, Type::Boolean);
    return slot ? slot->value != 0 : defaultValue;
}

void TypedEntries::set(std::string_view key, Type type, int value) {
    auto it = slots_.find(key);
    if (it == slots_.end()) {
        // The new slot starts unflagged so that the block below lists it.
        it = slots_.emplace(std::string(key), Slot{type, value, false}).first;
    } else if (it->second.type == type && it->second.value == value) {
        return;
    } else {
        it->second.type = type;
        it->second.value = value;
    }
    // A saved 5 set to 6 and then to 7 is listed once and saved as 7, since changes() reads the
    // current value. Set back to 5 it stays listed.
    if (!it->second.changed) {
        it->second.changed = true;
        changed_.push_back(it);
    }
}

std::vector<TypedEntries::Entry> TypedEntries::all() const {
    std::vector<Entry> out;
    out.reserve(slots_.size());
    for (const auto& [key, slot] : slots_) out.push_back({key, slot.type, slot.value});
    return out;
}

std::vector<TypedEntries::Entry> TypedEntries::changes() const {
    std::vector<Entry> out;
    out.reserve(changed_.size());
    for (const auto it : changed_) out.push_back({it->first, it->second.type, it->second.value});
    return out;
}

void TypedEntries::markSaved() {
    for (const auto it : changed_) it->second.changed = false;
    changed_.clear();
}

}  // namespace engine

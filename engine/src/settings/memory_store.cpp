#include <map>
#include <optional>

#include "engine/settings.h"

namespace engine {

namespace {

class MemoryStore : public SettingsStore {
public:
    int getInteger(std::string_view key, int defaultValue) const override {
        return read(key, Type::Integer).value_or(defaultValue);
    }
    bool getBool(std::string_view key, bool defaultValue) const override {
        const auto value = read(key, Type::Boolean);
        return value ? *value != 0 : defaultValue;
    }
    void setInteger(std::string_view key, int value) override { write(key, Type::Integer, value); }
    void setBool(std::string_view key, bool value) override { write(key, Type::Boolean, value ? 1 : 0); }
    bool commit() override { return true; }
    std::vector<Entry> entries() const override {
        std::vector<Entry> out;
        for (const auto& [key, slot] : values_) out.push_back({key, slot.type, slot.value});
        return out;
    }

private:
    struct Slot {
        Type type = Type::Integer;
        int value = 0;
    };

    std::optional<int> read(std::string_view key, Type type) const {
        const auto it = values_.find(key);
        if (it == values_.end() || it->second.type != type) return std::nullopt;
        return it->second.value;
    }
    void write(std::string_view key, Type type, int value) {
        auto it = values_.find(key);
        if (it == values_.end()) {
            values_.emplace(std::string(key), Slot{type, value});
        } else {
            it->second = {type, value};
        }
    }

    std::map<std::string, Slot, std::less<>> values_;  // sorted by key, as entries() promises
};

}  // namespace

std::unique_ptr<SettingsStore> makeMemoryStore(const std::vector<SettingsStore::Entry>& entries) {
    auto store = std::make_unique<MemoryStore>();
    for (const auto& entry : entries) {
        if (entry.type == SettingsStore::Type::Boolean) {
            store->setBool(entry.key, entry.value != 0);
        } else {
            store->setInteger(entry.key, entry.value);
        }
    }
    return store;
}

}  // namespace engine

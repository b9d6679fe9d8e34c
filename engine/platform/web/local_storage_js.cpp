// The store's text is {"version":1,"integers":{KEY:N,...},"booleans":{KEY:true,...}}. JSON is
// parsed by the browser; C++ sees only validated entries. The page keeps the store
// (Module.gridzStore: a map of each kind, and each key's JSON text made once) between saves, so a
// save hands over only what changed and the text is still written whole, with one setItem.
#include "local_storage_js.h"

#include <emscripten/emscripten.h>

#include <string>
#include <vector>

namespace engine::web {

namespace {

// Parses and checks the stored text. Returns the entry count (staged in Module.gridzStoreRead),
// -1 when localStorage cannot be used. A bad text is moved to the first free "<key>.corrupt-N".
EM_JS(int, js_store_read, (const char* keyText), {
    const key = UTF8ToString(keyText);
    let storage;
    let text;
    try {
        storage = window.localStorage;
        text = storage.getItem(key);
    } catch (error) {
        console.warn("settings: localStorage is not available (" + error + "); settings last only this visit");
        return -1;
    }
    Module.gridzStoreRead = [];
    // Maps, so that any key, "__proto__" too, is a plain entry; the text is made from them, each
    // key's JSON made once (a save writes every key).
    const fresh = () => ({integers: new Map(), booleans: new Map(), names: new Map()});
    Module.gridzStore = fresh();
    if (text === null) return 0;
    const isInt32 = (v) => Number.isInteger(v) && v >= -2147483648 && v <= 2147483647;
    const isMap = (v) => typeof v === "object" && v !== null && !Array.isArray(v);
    let entries = null;
    try {
        const stored = JSON.parse(text);
        if (isMap(stored) && stored.version === 1 && isMap(stored.integers) && isMap(stored.booleans)) {
            const ints = Object.entries(stored.integers);
            const bools = Object.entries(stored.booleans);
            if (ints.every(([, v]) => isInt32(v)) && bools.every(([, v]) => typeof v === "boolean")) {
                entries = ints.map(([k, v]) => [k, 0, v]).concat(bools.map(([k, v]) => [k, 1, v ? 1 : 0]));
            }
        }
    } catch (error) {
        entries = null;
    }
    if (entries === null) {
        let n = 1;
        while (storage.getItem(key + ".corrupt-" + n) !== null) ++n;
        const aside = key + ".corrupt-" + n;
        try {
            storage.setItem(aside, text);
            storage.removeItem(key);
            console.warn("settings: the stored settings under \"" + key + "\" are damaged; moved to \"" + aside +
                         "\", starting fresh");
        } catch (error) {
            console.warn("settings: the stored settings under \"" + key + "\" are damaged and could not be moved (" +
                         error + "); starting fresh, the old text stays until the next save");
        }
        return 0;
    }
    Module.gridzStoreRead = entries;
    const store = fresh();
    entries.forEach((entry) => {
        if (entry[1] === 1) store.booleans.set(entry[0], entry[2] !== 0);
        else store.integers.set(entry[0], entry[2]);
    });
    Module.gridzStore = store;
    return entries.length;
});

EM_JS(int, js_store_key_length, (int index), { return lengthBytesUTF8(Module.gridzStoreRead[index][0]); });
EM_JS(void, js_store_key, (int index, char* out, int size),
      { stringToUTF8(Module.gridzStoreRead[index][0], out, size); });
EM_JS(int, js_store_type, (int index), { return Module.gridzStoreRead[index][1]; });
EM_JS(int, js_store_value, (int index), { return Module.gridzStoreRead[index][2]; });
EM_JS(void, js_store_read_done, (), { delete Module.gridzStoreRead; });

// The changed entries into the kept store, which is then written whole in one setItem. `keys` holds
// the `count` keys one after the other; `fields` holds each entry's key length in bytes, type (1
// for a boolean) and value. An entry that changed its type leaves the other map.
EM_JS(int, js_store_write, (const char* keyText, const char* keys, const int* fields, int count), {
    const store = Module.gridzStore;
    for (let k = 0, at = keys, field = fields >> 2; k < count; ++k, field += 3) {
        const length = HEAP32[field];
        const key = UTF8ToString(at, length);
        at += length;
        const value = HEAP32[field + 2];
        if (HEAP32[field + 1] === 1) {
            store.integers.delete(key);
            store.booleans.set(key, value !== 0);
        } else {
            store.booleans.delete(key);
            store.integers.set(key, value);
        }
    }
    const members = (map) => {
        let text = "";
        for (const [key, value] of map) {
            let name = store.names.get(key);
            if (name === undefined) store.names.set(key, (name = JSON.stringify(key)));
            text += (text === "" ? "" : ",") + name + ":" + value;
        }
        return text;
    };
    const text = '{"version":1,"integers":{' + members(store.integers) + '},"booleans":{' + members(store.booleans) + "}}";
    try {
        window.localStorage.setItem(UTF8ToString(keyText), text);
        return 1;
    } catch (error) {
        return 0;
    }
});

SettingsStore::Entry stagedEntry(int index) {
    SettingsStore::Entry entry;
    std::string key(static_cast<std::size_t>(js_store_key_length(index)) + 1, '\0');
    js_store_key(index, key.data(), static_cast<int>(key.size()));
    key.pop_back();  // the terminating zero
    entry.key = std::move(key);
    entry.type = js_store_type(index) == 1 ? SettingsStore::Type::Boolean : SettingsStore::Type::Integer;
    entry.value = js_store_value(index);
    return entry;
}

}  // namespace

std::optional<std::vector<SettingsStore::Entry>> readStoredEntries(const std::string& storageKey) {
    const int count = js_store_read(storageKey.c_str());
    if (count < 0) return std::nullopt;
    std::vector<SettingsStore::Entry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) entries.push_back(stagedEntry(i));
    js_store_read_done();
    return entries;
}

bool writeStoredChanges(const std::string& storageKey, const std::vector<SettingsStore::Entry>& changes) {
    std::string keys;
    std::vector<int> fields;
    fields.reserve(3 * changes.size());
    for (const auto& entry : changes) {
        keys += entry.key;
        fields.push_back(static_cast<int>(entry.key.size()));
        fields.push_back(entry.type == SettingsStore::Type::Boolean ? 1 : 0);
        fields.push_back(entry.value);
    }
    return js_store_write(storageKey.c_str(), keys.data(), fields.data(), static_cast<int>(changes.size())) != 0;
}

}  // namespace engine::web

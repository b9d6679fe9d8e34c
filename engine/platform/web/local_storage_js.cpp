// The store's text is {"version":1,"integers":{KEY:N,...},"booleans":{KEY:true,...}}. JSON is
// parsed by the browser; C++ sees only validated entries. The page keeps the store
// (Module.gridzStore: each kind's members' texts in order) between saves, so a save
// hands over only what changed, each key by its id (a stored key's given as it is read, a new
// key's on its first save: no key's text crosses twice), and the text is still written whole,
// with one setItem.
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
    // Each kind holds its members' texts ("KEY":N) in the text's order, joined at each save (one
    // call however many keys), and a Map from each key, "__proto__" too, to its member's place.
    // `keys` holds each id's key and its JSON: the stored entries' keys first, in their order (an
    // entry's id is its index), then the keys saves add (js_store_add_keys).
    const kind = () => ({members: [], places: new Map()});
    const fresh = () => ({storageKey: key, integers: kind(), booleans: kind(), keys: []});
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
    entries.forEach(([key, type, value]) => {
        const name = JSON.stringify(key);
        store.keys.push({key: key, name: name});
        const to = type === 1 ? store.booleans : store.integers;
        to.places.set(key, to.members.push(name + ":" + (type === 1 ? value !== 0 : value)) - 1);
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

// Gives the `count` keys held one after the other at `keys`, of the byte lengths in `lengths`,
// the next ids, and returns the first.
EM_JS(int, js_store_add_keys, (const char* keys, const int* lengths, int count), {
    const list = Module.gridzStore.keys;
    const first = list.length;
    for (let k = 0, at = keys; k < count; ++k) {
        const length = HEAP32[(lengths >> 2) + k];
        const key = UTF8ToString(at, length);
        at += length;
        list.push({key: key, name: JSON.stringify(key)});
    }
    return first;
});

// The changed entries into the kept store, which is then written whole in one setItem. `fields`
// holds each entry's key id, type (1 for a boolean) and value. A changed member keeps its place;
// a new one comes last; an entry that changed its type leaves the other kind.
EM_JS(int, js_store_write, (const int* fields, int count), {
    const store = Module.gridzStore;
    const leave = (from, key) => {
        const place = from.places.get(key);
        if (place === undefined) return;
        from.members.splice(place, 1);
        from.places.delete(key);
        for (const [other, at] of from.places) if (at > place) from.places.set(other, at - 1);
    };
    for (let field = fields >> 2, end = field + 3 * count; field < end; field += 3) {
        const {key, name} = store.keys[HEAP32[field]];
        const value = HEAP32[field + 2];
        const boolean = HEAP32[field + 1] === 1;
        const to = boolean ? store.booleans : store.integers;
        leave(boolean ? store.integers : store.booleans, key);
        const member = name + ":" + (boolean ? value !== 0 : value);
        const place = to.places.get(key);
        if (place === undefined) to.places.set(key, to.members.push(member) - 1);
        else to.members[place] = member;
    }
    const text = '{"version":1,"integers":{' + store.integers.members.join(",") + '},"booleans":{' +
                 store.booleans.members.join(",") + "}}";
    try {
        window.localStorage.setItem(store.storageKey, text);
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

StoredKeyIds::StoredKeyIds(const std::vector<SettingsStore::Entry>& stored) {
    for (std::size_t i = 0; i < stored.size(); ++i) ids_.insert_or_assign(stored[i].key, static_cast<int>(i));
}

void StoredKeyIds::add(const std::vector<SettingsStore::Entry>& entries) {
    std::string keys;
    std::vector<int> lengths;
    std::vector<const std::string*> added;
    for (const auto& entry : entries) {
        if (ids_.contains(entry.key)) continue;
        keys += entry.key;
        lengths.push_back(static_cast<int>(entry.key.size()));
        added.push_back(&entry.key);
    }
    if (added.empty()) return;
    const int first = js_store_add_keys(keys.data(), lengths.data(), static_cast<int>(added.size()));
    for (std::size_t k = 0; k < added.size(); ++k) ids_.insert_or_assign(*added[k], first + static_cast<int>(k));
}

bool writeStoredChanges(StoredKeyIds& ids, const std::vector<SettingsStore::Entry>& changes) {
    ids.add(changes);
    std::vector<int> fields;
    fields.reserve(3 * changes.size());
    for (const auto& entry : changes) {
        fields.push_back(ids.at(entry.key));
        fields.push_back(entry.type == SettingsStore::Type::Boolean ? 1 : 0);
        fields.push_back(entry.value);
    }
    return js_store_write(fields.data(), static_cast<int>(changes.size())) != 0;
}

}  // namespace engine::web

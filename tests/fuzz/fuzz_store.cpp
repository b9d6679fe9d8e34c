// The settings store opening a damaged file: the bytes become settings.db in a scratch folder,
// then the store is opened, read, written and committed. It must never crash, and the game's
// values written after opening must be read back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/sqlite_backend.h"
#include "host/temp_folder.h"
#include "quiet_log.h"

namespace {

namespace fs = std::filesystem;

// One scratch folder for the whole run, emptied before each input.
const fs::path& scratch() {
    static const host::TempFolder folder = [] {
        fuzz::silenceLog();
        engine::Result<host::TempFolder> made = host::TempFolder::create("gridz-fuzz-store");
        if (!made) __builtin_trap();
        return std::move(*made);
    }();
    return folder.path();
}

void emptyFolder(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = scratch();
    emptyFolder(folder);
    std::ofstream(folder / "settings.db", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        const auto store = engine::openSettingsStore(folder);
        (void)store->getInteger("usaer_data_score", 0);
        (void)store->getBool("user_data_sound_switch", true);
        (void)store->entries();
        store->setInteger("user_data_game_3_7", 5);
        store->setBool("user_data_sound_switch", false);
        store->commit();
        if (store->getInteger("user_data_game_3_7", 0) != 5 || store->getBool("user_data_sound_switch", true))
            __builtin_trap();  // a write the store accepted is lost
    }
    // What the commit left must open again and still hold the values.
    const auto again = engine::openSettingsStore(folder);
    if (again->getInteger("user_data_game_3_7", 0) != 5) __builtin_trap();
    return 0;
}

// What one run writes, the next run reads: exact keys, types, values and defaults.
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using engine::SettingsStore;
using Type = SettingsStore::Type;
using namespace store_test;

// Entries as the game writes them, plus keys that would break SQL if spliced into it.
const std::vector<SettingsStore::Entry> gameEntries = {
    {"user_data_game_count", Type::Integer, 5},
    {"user_data_game_ingame", Type::Boolean, 1},
    {"user_data_game_CANPINGJIA", Type::Boolean, 1},
    {"user_data_shop_open", Type::Boolean, 0},
    {"user_data_best_score", Type::Integer, INT_MAX},
    {"usaer_data_score", Type::Integer, 1234},
    {"usaer_data_last_score", Type::Integer, 1180},
    {"user_data_game_3_7", Type::Integer, 11},
    {"user_data_game_0_0", Type::Integer, 1},
    {"user_data_bottom_0", Type::Integer, 0},
    {"user_data_video_type", Type::Integer, INT_MIN},
    {"user_data_sound_switch", Type::Boolean, 0},
    {"x'); DROP TABLE settings; --", Type::Integer, 7},
    {"key with \"quotes\", % and ?1", Type::Boolean, 1},
    {"", Type::Integer, 3},
};

// The entry's type alone picks the setter. A boolean travels as an int in Entry, so any non-zero
// value is stored as true.
void write(SettingsStore& store, const SettingsStore::Entry& entry) {
    if (entry.type == Type::Boolean) {
        store.setBool(entry.key, entry.value != 0);
    } else {
        store.setInteger(entry.key, entry.value);
    }
}

// Taking the vector by value leaves the caller's order alone. std::string compares bytes as
// unsigned, so this is the byte order that entries() is compared with.
std::vector<SettingsStore::Entry> sortedByKey(std::vector<SettingsStore::Entry> entries) {
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    return entries;
}

TEST(StoreRoundTrip, EntriesWrittenByOneProcessAreReadByTheNext) {
    host::TempFolder folder = scratchFolder();
    // The child ends through _exit, which skips destructors in the frames above the lambda, so its
    // copy of `folder` doesn't delete the directory the parent reads next. The store is local to
    // the lambda, so it is destroyed on return, before that exit.
    int status = runInChild([&] {
        auto store = engine::openSettingsStore(folder.path());
        // Half committed by hand, half left to the destructor, as at exit.
        for (size_t i = 0; i < gameEntries.size(); ++i) {
            write(*store, gameEntries[i]);
            // With 15 entries, 15 / 2 is 7: the commit follows the eighth write and the last seven
            // rely on the destructor. Returning 1 makes a failed commit visible to the parent as
            // the exit status.
            if (i == gameEntries.size() / 2 && !store->commit()) return 1;
        }
        return 0;
    });
    // Nothing below means anything unless the child finished, so this asserts. A crashed child
    // gives -1.
    ASSERT_EQ(status, 0);

    auto store = engine::openSettingsStore(folder.path());
    EXPECT_EQ(store->entries(), sortedByKey(gameEntries));
    for (const auto& entry : gameEntries) {
        SCOPED_TRACE(entry.key);
        if (entry.type == Type::Boolean) {
            // The default is the opposite of the stored value, so a missing key can't pass by
            // luck: a stored 1 is read with default false and must answer true.
            EXPECT_EQ(store->getBool(entry.key, entry.value == 0), entry.value != 0);
            EXPECT_EQ(store->getInteger(entry.key, -99), -99) << "a boolean does not read as an integer";
        } else {
            // Flipping the lowest bit gives a default that differs from every stored value without
            // overflow, even at the limits: 5 gives 4, and INT_MAX gives INT_MAX - 1.
            EXPECT_EQ(store->getInteger(entry.key, entry.value ^ 1), entry.value);
            // user_data_bottom_0 holds 0, so converting it to a boolean would give false instead
            // of the default.
            EXPECT_EQ(store->getBool(entry.key, true), true) << "an integer does not read as a boolean";
        }
    }
}

TEST(StoreRoundTrip, AbsentKeysReadAsTheirDefaults) {
    host::TempFolder folder = scratchFolder();
    auto store = engine::openSettingsStore(folder.path());
    store->setInteger("user_data_game_3_7", 4);
    // Near misses of the one stored key: swapped or zero-padded indices, a trailing space and
    // other letter case. A loose match would answer 4 instead of the default 0.
    const std::vector<std::string> absent = {"user_data_game_7_3",  "user_data_game_03_7",
                                             "user_data_game_3_7 ", "USER_DATA_GAME_3_7",
                                             "user_data_score",     "user_data_bottom_2"};
    for (const std::string& key : absent) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store->getInteger(key, 0), 0);
        EXPECT_EQ(store->getBool(key, true), true);
    }
    // Reading absent keys must not create entries for them.
    EXPECT_TRUE(store->entries().size() == 1);
}

TEST(StoreRoundTrip, ALaterWriteReplacesValueAndType) {
    host::TempFolder folder = scratchFolder();
    {
        auto store = engine::openSettingsStore(folder.path());
        store->setInteger("user_data_sound_switch", 3);
        store->setInteger("usaer_data_score", 10);
        ASSERT_TRUE(store->commit());
        // The key was committed as an integer, so this write has to change the type along with the
        // value.
        store->setBool("user_data_sound_switch", false);
        store->setInteger("usaer_data_score", 20);
        store->setInteger("usaer_data_score", 10);  // back to the committed value: still written
        ASSERT_TRUE(store->commit());
    }
    auto store = engine::openSettingsStore(folder.path());
    // "usaer" sorts before "user" because they first differ at the third byte, 'a' against 'e'.
    EXPECT_EQ(store->entries(),
              (std::vector<SettingsStore::Entry>{{"usaer_data_score", Type::Integer, 10},
                                                 {"user_data_sound_switch", Type::Boolean, 0}}));
}

// The keys separate byte order from friendlier orders: "User" precedes "a", game_10_0 precedes
// game_1_0 because '0' is below '_', and the key starting with byte 0xC3 comes last. No commit is
// called, so the destructor must save them.
TEST(StoreRoundTrip, EntriesAreSortedByTheBytesOfTheirKeys) {
    host::TempFolder folder = scratchFolder();
    const std::vector<std::string> keys = {
        "user_data_game_9_9", "user_data_game_10_0", "User", "usaer_data_score", "user_data_game_1_0",
        "\xc3\xa9t\xc3\xa9",  "user_data_bottom_2",  "a"};
    {
        auto store = engine::openSettingsStore(folder.path());
        for (const std::string& key : keys) store->setInteger(key, 1);
    }
    auto store = engine::openSettingsStore(folder.path());
    std::vector<std::string> listed;
    for (const auto& entry : store->entries()) listed.push_back(entry.key);
    std::vector<std::string> expected = keys;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}

TEST(StoreRoundTrip, RowsThatAreNotIntegersOrBooleansAreSkippedAndReported) {
    host::TempFolder folder = scratchFolder();
    { engine::openSettingsStore(folder.path())->setInteger("usaer_data_score", 42); }
    // Three rows are unusable: type 7 is unknown, 'x' is text, and 4294967296 is 2^32, which would
    // become 0 if cut to 32 bits. The fourth is valid and must survive beside them.
    ASSERT_TRUE(executeSql(folder / "settings.db",
                           "INSERT INTO settings VALUES ('odd_type', 7, 1), ('text_value', 0, 'x'),"
                           " ('too_big', 0, 4294967296), ('user_data_game_1_1', 0, 5)"));
    // Installed before the store opens, so the report made while loading is caught.
    LogRecorder log;
    auto store = engine::openSettingsStore(folder.path());
    EXPECT_EQ(store->entries(),
              (std::vector<SettingsStore::Entry>{{"usaer_data_score", Type::Integer, 42},
                                                 {"user_data_game_1_1", Type::Integer, 5}}));
    EXPECT_EQ(log.countContaining("ignored 3 entries"), 1);
    // The store stays in use, and overwriting a skipped key repairs its row.
    store->setInteger("odd_type", 2);
    EXPECT_TRUE(store->commit());
    // Closing the store first means the next open has to find the repaired row in the file.
    store.reset();
    EXPECT_EQ(engine::openSettingsStore(folder.path())->getInteger("odd_type", 0), 2);
}

}  // namespace

TEST(StoreRoundTrip, AKeyWithANulByteStaysApartFromTheKeyBeforeIt) {
    host::TempFolder folder = scratchFolder();
    { engine::openSettingsStore(folder.path())->setInteger("usaer_data_score", 42); }
    // A stored key that holds a NUL byte: read as the text before it, it would take that key's place.
    ASSERT_TRUE(executeSql(folder / "settings.db",
                           "INSERT INTO settings VALUES ('user_data_game_3_7' || char(0) || 'x', 1, 1)"));
    {
        auto store = engine::openSettingsStore(folder.path());
        store->setInteger("user_data_game_3_7", 5);
        ASSERT_TRUE(store->commit());
    }
    auto store = engine::openSettingsStore(folder.path());
    // Cut at its NUL, the inserted key would be a second user_data_game_3_7 holding a boolean. If
    // that one won, this read would answer the default 0.
    EXPECT_EQ(store->getInteger("user_data_game_3_7", 0), 5);
    EXPECT_EQ(store->getInteger("usaer_data_score", 0), 42);
}

// Every stored value under its exact key, with its type and default.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pavoUserData.h"
#include "engine/settings.h"
#include "engine/stage.h"
#include "native_entry.h"

namespace {

using Entry = engine::SettingsStore::Entry;
using Type = engine::SettingsStore::Type;

class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        gridz_native_shutdown();
        // A new store in memory for each test, so no value written by one test can reach another.
        engine::Stage::get().setSettings(engine::makeMemoryStore());
    }
    void TearDown() override { gridz_native_shutdown(); }
    // Asks the stage for its current store each time, so it also follows a store that a test swaps
    // in halfway.
    static std::vector<Entry> entries() { return engine::Stage::get().settings().entries(); }
};

TEST_F(UserDataTest, EachSetterWritesExactlyItsKey) {
    struct Case {
        std::function<void()> write;
        Entry expected;
    };
    // Keys and types are the format of saved games: after a change, values saved earlier would no
    // longer be found and would read as their defaults. The two score keys really begin with
    // "usaer". Booleans are listed as 0 or 1, and setDataByIndex(3, 7, 9) puts both indexes into
    // the key, giving user_data_game_3_7.
    const std::vector<Case> cases = {
        {[] { pavoUserData::setGameCount(3); }, {"user_data_game_count", Type::Integer, 3}},
        {[] { pavoUserData::setInGame(true); }, {"user_data_game_ingame", Type::Boolean, 1}},
        {[] { pavoUserData::setCanShowPingJia(true); }, {"user_data_game_CANPINGJIA", Type::Boolean, 1}},
        {[] { pavoUserData::setShopOpen(false); }, {"user_data_shop_open", Type::Boolean, 0}},
        {[] { pavoUserData::setBestScore(120); }, {"user_data_best_score", Type::Integer, 120}},
        {[] { pavoUserData::setScore(42); }, {"usaer_data_score", Type::Integer, 42}},
        {[] { pavoUserData::setLastScore(41); }, {"usaer_data_last_score", Type::Integer, 41}},
        {[] { pavoUserData::setDataByIndex(3, 7, 9); }, {"user_data_game_3_7", Type::Integer, 9}},
        {[] { pavoUserData::setDataByIndex(0, 0, 1); }, {"user_data_game_0_0", Type::Integer, 1}},
        {[] { pavoUserData::setDataByIndex(9, 9, 11); }, {"user_data_game_9_9", Type::Integer, 11}},
        {[] { pavoUserData::setBottomTetris(2, 6); }, {"user_data_bottom_2", Type::Integer, 6}},
        {[] { pavoUserData::setVideoType(1); }, {"user_data_video_type", Type::Integer, 1}},
        {[] { pavoUserData::setSoundSwitch(false); }, {"user_data_sound_switch", Type::Boolean, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.key);
        // Each case needs an empty store, or the second one would already find two entries.
        engine::Stage::get().setSettings(engine::makeMemoryStore());
        c.write();
        // Comparing the whole list also catches a setter that writes a further key besides its
        // own.
        EXPECT_EQ(entries(), std::vector<Entry>{c.expected});
    }
}

// A missing value reads as 0 for the numbers checked here, while the sound switch reads as on. For
// the board and the tray 0 therefore has to mean an empty cell or slot.
TEST_F(UserDataTest, AnEmptyStoreReadsEveryDefault) {
    EXPECT_EQ(pavoUserData::getGameCount(), 0);
    EXPECT_EQ(pavoUserData::getBestScore(), 0);
    EXPECT_EQ(pavoUserData::getSocre(), 0);
    EXPECT_EQ(pavoUserData::getLastSocre(), 0);
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) EXPECT_EQ(pavoUserData::getDataByIndex(i, j), 0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(pavoUserData::getBottomTetris(k), 0);
    EXPECT_TRUE(pavoUserData::getSoundSwitch());
    EXPECT_TRUE(entries().empty()) << "reading writes nothing";
}

TEST_F(UserDataTest, GettersReadBackWhatTheSettersWrote) {
    // The three scores differ, so a getter that read another score's key would return a visibly
    // wrong number.
    pavoUserData::setScore(25);
    pavoUserData::setLastScore(40);
    pavoUserData::setBestScore(99);
    pavoUserData::setGameCount(5);
    pavoUserData::setDataByIndex(4, 2, 7);
    pavoUserData::setBottomTetris(1, 0);
    // The default is true, so reading false back proves that the value came from the store.
    pavoUserData::setSoundSwitch(false);
    EXPECT_EQ(pavoUserData::getSocre(), 25);
    EXPECT_EQ(pavoUserData::getLastSocre(), 40);
    EXPECT_EQ(pavoUserData::getBestScore(), 99);
    EXPECT_EQ(pavoUserData::getGameCount(), 5);
    EXPECT_EQ(pavoUserData::getDataByIndex(4, 2), 7);
    // The same two indexes swapped name another key, which was never written and so reads as 0.
    EXPECT_EQ(pavoUserData::getDataByIndex(2, 4), 0) << "first index is the column";
    EXPECT_EQ(pavoUserData::getBottomTetris(1), 0);
    EXPECT_FALSE(pavoUserData::getSoundSwitch());
}

TEST_F(UserDataTest, OnlyTheMisspelledScoreKeysAreConsulted) {
    // Values are planted under the correctly spelled keys, and the getters still return 0, so
    // there is no fallback from one spelling to the other. Correcting the spelling in the code
    // alone would lose the scores already saved.
    engine::Stage::get().settings().setInteger("user_data_score", 77);
    engine::Stage::get().settings().setInteger("user_data_last_score", 78);
    EXPECT_EQ(pavoUserData::getSocre(), 0);
    EXPECT_EQ(pavoUserData::getLastSocre(), 0);
}

}  // namespace

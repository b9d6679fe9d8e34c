// Saving the game in progress, forgetting it, and resuming it at the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "pavoUserData.h"
#include "engine/stage.h"

namespace {

using Entry = engine::SettingsStore::Entry;
using Type = engine::SettingsStore::Type;

// Checks the round trip between a game and the settings store: what a save writes, what the next
// start reads back and what a reset removes. Tests plant cells, tray and scores in the store
// before startGame, then compare the live layer or the raw entries. The last score, not the
// running score, is what a resumed game continues with. Tray keys count from 0 while slots count
// from 1, so slot 3 is stored under index 2.
class SaveResumeTest : public InProcessGameTest {
protected:
    static std::vector<Entry> entries() { return engine::Stage::get().settings().entries(); }
};

TEST_F(SaveResumeTest, SaveWritesTheBoardTheLastScoreAndTheTrayUnderTheirKeys) {
    storeCells({{3, 7, TETRIS_TEE_4}, {0, 0, TETRIS_SINGLE}});
    storeTray(TETRIS_BAR_V4, 0, TETRIS_SQUARE_2);
    pavoUserData::setLastScore(33);
    startGame();
    pavoUserData::setScore(35);
    // An empty store makes the entries below show only what is written from here on. The score
    // must be set again because saveData records it as the last score: 35, not the earlier 33.
    engine::Stage::get().setSettings(engine::makeMemoryStore());
    pavoUserData::setScore(35);
    layer()->saveData();

    std::vector<Entry> expected;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            // Empty cells are written as well, as zeros, so the save overwrites every cell of an
            // older one. With three tray keys and two scores that makes 105 entries.
            int value = 0;
            if (i == 3 && j == 7) value = TETRIS_TEE_4;
            if (i == 0 && j == 0) value = TETRIS_SINGLE;
            expected.push_back({pavoUserData::cellKey(i, j), Type::Integer, value});
        }
    expected.push_back({"user_data_bottom_0", Type::Integer, TETRIS_BAR_V4});
    expected.push_back({"user_data_bottom_1", Type::Integer, 0});
    expected.push_back({"user_data_bottom_2", Type::Integer, TETRIS_SQUARE_2});
    expected.push_back({"usaer_data_last_score", Type::Integer, 35});
    expected.push_back({"usaer_data_score", Type::Integer, 35});
    // The store lists its entries in key order, so the expected list is sorted the same way.
    std::ranges::sort(expected, {}, &Entry::key);
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(countLog("SAVE DATA!!!!!!!!!!!!"), 1);
}

TEST_F(SaveResumeTest, ResumeRebuildsBoardTrayAndScoreFromTheStore) {
    storeCells({{3, 7, TETRIS_TEE_4}, {9, 0, TETRIS_BAR_V4}});
    storeTray(0, TETRIS_CORNER_SMALL, TETRIS_BAR_H5);
    pavoUserData::setLastScore(40);
    pavoUserData::setScore(55);  // points that never reached a save
    pavoGameScene* scene = startGame();
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            const int expected = (i == 3 && j == 7) ? TETRIS_TEE_4 : (i == 9 && j == 0) ? TETRIS_BAR_V4 : 0;
            EXPECT_EQ(layer()->getBoardValue(i, j), expected) << i << "," << j;
        }
    EXPECT_EQ(layer()->getBoardCell(3, 7)->getPosition(), layer()->getSmallPos(3, 7));
    EXPECT_EQ(trayTypes(), (std::vector<int>{TETRIS_CORNER_SMALL, TETRIS_BAR_H5}));
    // The pieces keep their slots although slot 1 is empty; trayTypes lists only the slots that
    // hold one.
    EXPECT_EQ(traySlot(2)->getTetrisType(), TETRIS_CORNER_SMALL);
    EXPECT_EQ(traySlot(3)->getBottomPos(), layer()->getBottomCenter() + engine::Vec2(240, 0));
    EXPECT_EQ(pavoUserData::getSocre(), 40);
    EXPECT_EQ(scene->getScoreLabel()->getString(), "40");
    EXPECT_EQ(layer()->getSelected(), nullptr);
    EXPECT_FALSE(layer()->getGameOverFlag());
}

// A deal not yet played from is a stored game too: an empty board with a stored tray or score.
TEST_F(SaveResumeTest, AnEmptyStoredBoardIsAStoredGameWithAStoredTrayOrLastScore) {
    struct Case {
        bool tray;
        int lastScore;
        bool resumed;
    };
    for (const Case c : {Case{false, 0, false}, Case{true, 0, true}, Case{false, 70, true}, Case{true, 70, true}}) {
        SCOPED_TRACE(::testing::Message() << "tray " << c.tray << ", last score " << c.lastScore);
        SetUp();
        if (c.tray) storeTray(TETRIS_SQUARE_3, TETRIS_SQUARE_3, TETRIS_SQUARE_3);
        pavoUserData::setLastScore(c.lastScore);
        pavoUserData::setScore(70);
        // Draws the deal in advance, then seeds again so that the game draws the same three
        // numbers. The remainder by 11 plus 1 gives types 1 to 11. This holds only while the deal
        // makes the game's first draws from this generator.
        srand48(5);
        std::vector<int> dealt;
        for (int k = 0; k < 3; ++k) dealt.push_back(static_cast<int>(lrand48() % 11 + 1));
        srand48(5);
        startGame();
        EXPECT_EQ(layer()->continueGame(), true) << "a new game is stored with its deal";
        EXPECT_EQ(pavoUserData::getSocre(), c.resumed ? c.lastScore : 0);
        const std::vector<int> storedTray(3, TETRIS_SQUARE_3);
        // With a last score but no stored tray the score is resumed at 70, yet the pieces are
        // dealt anew.
        EXPECT_EQ(trayTypes(), c.resumed && c.tray ? storedTray : dealt);
        TearDown();
    }
}

TEST_F(SaveResumeTest, ADamagedCellValueIsRestoredEmptyAndLogged) {
    // Piece types run from 1 to 11, so 12 and -4 fall just outside on either side, and each must
    // log its own line.
    storeCells({{1, 1, 12}, {2, 2, -4}, {3, 3, TETRIS_SINGLE}});
    storeTray(TETRIS_SINGLE, 0, 0);
    startGame();
    EXPECT_EQ(layer()->getBoardCell(1, 1), nullptr);
    EXPECT_EQ(layer()->getBoardCell(2, 2), nullptr);
    EXPECT_EQ(layer()->getBoardValue(3, 3), TETRIS_SINGLE);
    const auto mentions = std::ranges::count_if(logLines, [](const std::string& line) {
        return line.find("not a piece type") != std::string::npos;
    });
    EXPECT_EQ(mentions, 2);
    dropSlot(1, 1, 1);
    EXPECT_EQ(layer()->getBoardValue(1, 1), TETRIS_SINGLE) << "the damaged cell plays as empty";
}

TEST_F(SaveResumeTest, ResetForgetsTheBoardLastScoreAndTrayButKeepsTheScore) {
    storeCells({{4, 4, TETRIS_SQUARE_2}});
    storeTray(TETRIS_SINGLE, 0, 0);
    pavoUserData::setLastScore(12);
    startGame();
    layer()->resetData();
    EXPECT_FALSE(layer()->continueGame());
    EXPECT_EQ(pavoUserData::getLastSocre(), 0);
    // Starting the game copied the last score of 12 into the score, and the reset clears only the
    // stored last score.
    EXPECT_EQ(pavoUserData::getSocre(), 12);
    EXPECT_EQ(pavoUserData::getBottomTetris(0), 0);
    EXPECT_EQ(countLog("RESET DATA!!!!!!!!!!!!"), 1);
}

TEST_F(SaveResumeTest, ATrayWithOnePieceLeftStoresTwoZeros) {
    storeCells({{9, 9, 2}});
    storeTray(TETRIS_SINGLE, TETRIS_SINGLE, TETRIS_SQUARE_2);
    startGame();
    dropSlot(1, 0, 0);
    dropSlot(3, 4, 4);
    // Each played slot is stored as zero in place, and the remaining piece stays under its own
    // index instead of moving up.
    EXPECT_EQ(pavoUserData::getBottomTetris(0), 0);
    EXPECT_EQ(pavoUserData::getBottomTetris(1), TETRIS_SINGLE);
    EXPECT_EQ(pavoUserData::getBottomTetris(2), 0);
}

}  // namespace

// The line callbacks at 1.1 s and what they may do to the game: end it once and only when no move
// is left, leave no move after the end, and remove only the cells their line held when found full.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "pavoOverLayer.h"
#include "pavoUserData.h"
#include "engine/stage.h"

namespace {

class ClearCallbacks : public InProcessGameTest {
protected:
    // Rows 0 and 1 full but for column 0, a checkerboard above them, and a vertical bar of two
    // with two 3 x 3 squares in the tray: the bar at (0, 0) fills both rows, and once they have
    // gone no square fits, so both callbacks find the game over.
    static void storeTwoRowsBeforeTheEnd() {
        for (int i = 1; i < 10; ++i)
            for (int j = 0; j < 2; ++j) pavoUserData::setDataByIndex(i, j, 2);
        for (int i = 0; i < 10; ++i)
            for (int j = 2; j < 10; ++j)
                if ((i + j) % 2 == 0) pavoUserData::setDataByIndex(i, j, 2);
        storeTray(TETRIS_BAR_V2, TETRIS_SQUARE_3, TETRIS_SQUARE_3);
    }
    int saves() const { return countLog("SAVE DATA!!!!!!!!!!!!"); }
};

TEST_F(ClearCallbacks, TwoCallbacksThatFindTheGameOverEndItOnce) {
    storeTwoRowsBeforeTheEnd();
    pavoGameScene* scene = startGame();
    dropSlot(1, 0, 0);
    advance(1.1);
    ASSERT_TRUE(layer()->getGameOverFlag());
    EXPECT_EQ(countLog("无处安放2"), 1);
    for (int i = 0; i < 10; ++i)
        for (int j = 2; j < 10; ++j)
            if (const engine::Sprite* cell = layer()->getBoardCell(i, j)) {
                EXPECT_EQ(cell->getChildren().size(), 1u) << "one veil on " << i << "," << j;
            }
    played();
    advance(3.0);
    EXPECT_TRUE(scene->getOverLayer()->isEnter());
    EXPECT_EQ(std::ranges::count(played(), "over1.mp3"), 2) << "the overlay's and the end step's";
    EXPECT_EQ(countLog("RESET DATA!!!!!!!!!!!!"), 1);
}

TEST_F(ClearCallbacks, APieceHeldWhenTheGameEndsGoesBackToItsSlotAndIsNeverDropped) {
    storeTwoRowsBeforeTheEnd();
    startGame();
    dropSlot(1, 0, 0);
    advance(0.5);
    engine::Stage& stage = engine::Stage::get();
    pavoTetris* held = traySlot(2);
    stage.touch(engine::TouchPhase::Began, held->getPosition());
    const engine::Vec2 over = layer()->getSmallPos(4, 0) - engine::Vec2(0, 150);  // row 0, soon empty
    stage.touch(engine::TouchPhase::Moved, over);
    ASSERT_EQ(layer()->getSelected(), held);
    advance(0.6);
    ASSERT_TRUE(layer()->getGameOverFlag());
    EXPECT_EQ(layer()->getSelected(), nullptr);
    advance(kGlideSeconds);
    EXPECT_EQ(held->getPosition(), held->getBottomPos());
    EXPECT_FLOAT_EQ(held->getScale(), 0.45f);
    const int savesAtTheEnd = saves();
    stage.touch(engine::TouchPhase::Moved, over);
    stage.touch(engine::TouchPhase::Ended, over);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(layer()->getBoardValue(i, 0), 0) << i;
    EXPECT_EQ(saves(), savesAtTheEnd);
    EXPECT_EQ(layer()->getTrayList().size(), 2u);
}

TEST_F(ClearCallbacks, ALinePaysOnceAndItsCallbackLeavesACellPlacedSince) {
    storeRow(0, {9});     // (9, 0) completes row 0
    storeColumn(5, {9});  // (5, 9) completes column 5 through (5, 0) while row 0 is clearing
    storeTray(TETRIS_SINGLE, TETRIS_SINGLE, TETRIS_SINGLE);
    startGame();
    dropSlot(1, 9, 0);
    advance(0.5);
    dropSlot(2, 5, 9);
    advance(0.6);  // 1.1 s: row 0 goes, and with it column 5's cell (5, 0)
    ASSERT_EQ(layer()->getBoardCell(5, 0), nullptr);
    played();
    dropSlot(3, 5, 0);  // refills the hole of a column still waiting for its callback
    EXPECT_EQ(played(), std::vector<std::string>{"luowei.mp3"}) << "no clear: the column was found full already";
    EXPECT_EQ(layer()->getScorePopups().size(), 2u) << "only the two from the first drops";
    advance(0.5);  // 1.6 s: column 5's callback
    ASSERT_NE(layer()->getBoardCell(5, 0), nullptr) << "the cell placed since stays";
    EXPECT_EQ(layer()->getBoardValue(5, 0), TETRIS_SINGLE);
    EXPECT_FLOAT_EQ(layer()->getBoardCell(5, 0)->getScale(), 1.0f) << "untouched by any effect";
    for (int j = 1; j < 10; ++j) EXPECT_EQ(layer()->getBoardCell(5, j), nullptr) << j;
    EXPECT_EQ(pavoUserData::getDataByIndex(5, 0), TETRIS_SINGLE);
    advance(1.0);
    EXPECT_EQ(pavoUserData::getSocre(), 3 + 10 + 10);
}

}  // namespace

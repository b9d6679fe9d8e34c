// Full rows and columns: their effects, callbacks, points and timing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "pavoGameEv.h"
#include "pavoUserData.h"

namespace {

// Plays drops that complete rows or columns on a stored board and checks what happens as the clock
// advances. Each test writes board and tray to the store, starts the game from them, drops a piece
// by slot number and steps time. A drop scores its cells at once, the full lines leave the board
// in a callback 1.1 s later, and their points arrive at 2.0 s. Storing must come before startGame,
// since the game reads the store as it starts.
class LineClearTest : public InProcessGameTest {
protected:
    int filledCells() const {
        int n = 0;
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j) n += layer()->getBoardValue(i, j) != 0;
        return n;
    }
};

TEST_F(LineClearTest, LinePointsPerDirection) {
    // The first line pays 10, the second adds 20, and from the third on each adds 30, so two lines
    // pay 30 and five pay 120.
    const std::vector<std::pair<int, int>> table = {{1, 10}, {2, 30}, {3, 60}, {4, 90}, {5, 120}};
    for (const auto& [lines, points] : table) EXPECT_EQ(pavoTetrisLayer::linePoints(lines), points) << lines;
}

TEST_F(LineClearTest, AMoveScoresItsCellsAtOnceAndItsLinePointsTwoSecondsLater) {
    struct Case {
        const char* name;
        std::function<void()> board;
        TetrisType piece;
        int i, j;
        int cells, linePoints;
        int left;  // cells still on the board after the clear
    };
    // Rows and columns are priced apart: one row with one column pays 10 + 10 = 20, not the 30 of
    // two rows. The upright bar of four dropped at (0, 1) covers (0, 0) to (0, 3); the first three
    // cells go with their rows and (0, 3) is the one left.
    const std::vector<Case> cases = {
        {"one row", [] { storeRow(0, {0}); }, TETRIS_SINGLE, 0, 0, 1, 10, 0},
        {"two rows", [] { storeRow(0, {0}); storeRow(1, {0}); }, TETRIS_BAR_V2, 0, 0, 2, 30, 0},
        {"three rows", [] { storeRow(0, {0}); storeRow(1, {0}); storeRow(2, {0}); }, TETRIS_BAR_V4, 0, 1, 4, 60, 1},
        {"row and column", [] { storeRow(0, {0}); storeColumn(0, {0}); }, TETRIS_SINGLE, 0, 0, 1, 20, 0},
        {"five columns",
         [] { for (int i = 0; i < 5; ++i) storeColumn(i, {0}); },
         TETRIS_BAR_H5, 2, 0, 5, 120, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs a fresh game, so the loop calls SetUp and TearDown itself. The
        // framework also runs its own pair around the test body, so both must bear being called
        // twice in a row.
        SetUp();
        c.board();
        storeTray(c.piece, TETRIS_SINGLE, TETRIS_SINGLE);
        pavoGameScene* scene = startGame();
        // Empties the list of sounds, so that the comparison below sees only those of the drop.
        played();
        dropSlot(1, c.i, c.j);
        EXPECT_EQ(played(), (std::vector<std::string>{"luowei.mp3", "ele.mp3"}));
        EXPECT_EQ(pavoUserData::getSocre(), c.cells);
        // 1.9 s lies after the removal at 1.1 s and before the payment at 2.0 s, so the board is
        // already clear while the score still holds only the cells.
        advance(1.9);
        EXPECT_EQ(pavoUserData::getSocre(), c.cells) << "no line points before 2.0 s";
        EXPECT_EQ(filledCells(), c.left) << "every full line is gone by now";
        advance(0.1);
        EXPECT_EQ(pavoUserData::getSocre(), c.cells + c.linePoints);
        EXPECT_EQ(scene->getScoreLabel()->getString(), std::to_string(c.cells + c.linePoints));
        EXPECT_TRUE(layer()->getScorePopups().empty());
        EXPECT_FALSE(layer()->getGameOverFlag());
        TearDown();
    }
}

TEST_F(LineClearTest, LinesStayFilledUntilTheirCallbackAt1Point1Seconds) {
    storeRow(0, {0});
    storeCells({{5, 5, 2}});
    storeTray(TETRIS_SINGLE, TETRIS_SINGLE, TETRIS_SINGLE);
    startGame();
    // The checks below use the difference from this count, so they don't depend on what starting
    // the game logs.
    const int savesBefore = countLog("SAVE DATA!!!!!!!!!!!!");
    dropSlot(1, 0, 0);
    EXPECT_EQ(countLog("SAVE DATA!!!!!!!!!!!!"), savesBefore + 1);
    // At sixty frames a second, 65 frames make 1.083 s, just short of the callback; the next one
    // reaches 1.1 s.
    advanceFrames(65);
    for (int i = 0; i < 10; ++i) EXPECT_NE(layer()->getBoardCell(i, 0), nullptr) << i;
    EXPECT_FLOAT_EQ(layer()->getBoardCell(0, 0)->getScale(), 0.0f) << "the first cell has shrunk";
    EXPECT_GT(layer()->getBoardCell(9, 0)->getScale(), 0.0f) << "the last one is still shrinking";
    advanceFrames(1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(layer()->getBoardCell(i, 0), nullptr) << i;
    EXPECT_EQ(layer()->getBoardValue(5, 5), 2);
    EXPECT_EQ(countLog("SAVE DATA!!!!!!!!!!!!"), savesBefore + 2) << "the callback saves";
    EXPECT_EQ(pavoUserData::getDataByIndex(3, 0), 0);
    // The save holds 1 for the cell plus 10 for the row before the score itself has received the
    // 10. A game resumed from the last score therefore keeps points whose pop-up never finished.
    EXPECT_EQ(pavoUserData::getLastSocre(), 11) << "saved with the line points still on their way";
}

TEST_F(LineClearTest, ACrossingCellIsRemovedOnceAndBothLinesGo) {
    storeRow(4, {4});
    storeColumn(4, {4});
    storeCells({{0, 0, 2}});
    storeTray(TETRIS_SINGLE, TETRIS_SINGLE, TETRIS_SINGLE);
    startGame();
    dropSlot(1, 4, 4);
    // Both lines fall due at the same moment and share (4, 4), so the later callback meets a cell
    // that is already gone.
    advance(1.1);
    EXPECT_EQ(filledCells(), 1);
    EXPECT_EQ(layer()->getBoardValue(0, 0), 2);
    EXPECT_EQ(countLog("SAVE DATA!!!!!!!!!!!!"), 3) << "the drop and one per line";
}

TEST_F(LineClearTest, ASecondDropDuringAClearCountsTheClearingCellsAsFilled) {
    storeRow(0, {9});        // (9, 0) completes row 0
    storeColumn(0, {0, 9});  // column 0 needs (0, 0) from row 0 and (0, 9)
    storeTray(TETRIS_SINGLE, TETRIS_SINGLE, TETRIS_SINGLE);
    pavoGameScene* scene = startGame();
    dropSlot(1, 9, 0);
    // Times below count from the first drop: 0.3 s here, then 0.5 s for the drop that completes
    // column 0.
    advance(0.3);
    dropSlot(2, 3, 0);  // onto a cell being cleared: does not fit
    EXPECT_NE(traySlot(2), nullptr);
    advance(0.2);
    EXPECT_EQ(traySlot(2)->getPosition(), traySlot(2)->getBottomPos());
    dropSlot(2, 0, 9);  // completes column 0 through the still-filled (0, 0)
    EXPECT_EQ(pavoUserData::getSocre(), 2);
    advance(0.6);       // 1.1 s after the first drop: row 0 goes, (0, 0) with it
    EXPECT_EQ(layer()->getBoardCell(5, 0), nullptr);
    // Column 0 has a callback of its own, due at 0.5 + 1.1 = 1.6 s, so the rest of it outlives row
    // 0.
    EXPECT_NE(layer()->getBoardCell(0, 5), nullptr);
    advance(0.5);       // 1.1 s after the second drop: column 0 goes
    EXPECT_EQ(layer()->getBoardCell(0, 5), nullptr);
    EXPECT_EQ(layer()->getBoardCell(0, 9), nullptr);
    advance(0.4);       // 2.0 s after the first drop
    // Two cells and the row's 10 make 12; the column's 10 follows at 2.5 s and makes 22.
    EXPECT_EQ(pavoUserData::getSocre(), 12);
    advance(0.5);
    EXPECT_EQ(pavoUserData::getSocre(), 22);
    EXPECT_EQ(scene->getScoreLabel()->getString(), "22");
}

TEST_F(LineClearTest, RestartCancelsPendingLineCallbacksAndRunningPopups) {
    storeRow(0, {0});
    storeTray(TETRIS_SINGLE, TETRIS_SINGLE, TETRIS_SINGLE);
    pavoGameScene* scene = startGame();
    dropSlot(1, 0, 0);
    advance(0.5);
    layer()->restart();
    pavoGameEv::throwEvent(EVENT_GAME_UPDATE_VEDIO, nullptr);  // three singles for a known tray
    EXPECT_EQ(filledCells(), 0);
    EXPECT_EQ(scene->getScoreLabel()->getString(), "0");
    EXPECT_TRUE(layer()->getScorePopups().empty()) << "the old game's pop-up is gone";
    dropSlot(1, 2, 0);  // a cell of the old game's row, in the new game
    const int saves = countLog("SAVE DATA!!!!!!!!!!!!");
    // This reaches 1.1 s after the old drop, when its row would have cleared and taken the new
    // cell at (2, 0) with it.
    advance(0.6);
    EXPECT_NE(layer()->getBoardCell(2, 0), nullptr) << "the old row's callback did not run";
    EXPECT_EQ(countLog("SAVE DATA!!!!!!!!!!!!"), saves);
    // 0.5 + 0.6 + 0.9 = 2.0 s after the old drop, when its 10 points would have been paid.
    advance(0.9);
    EXPECT_EQ(pavoUserData::getSocre(), 1) << "the old pop-up's points never reach the new game";
    EXPECT_EQ(scene->getScoreLabel()->getString(), "1");
}

TEST_F(LineClearTest, ACallbackTestsForGameOverOnTheBoardOnceEveryPendingLineHasCleared) {
    // A full board but for (0, 0) and (0, 1): a vertical bar of two there fills rows 0 and 1 and
    // column 0. When row 0's callback runs, row 1 and column 0 are still filled; no second bar
    // fits yet, but one will once they have gone, so the game goes on.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            if (!(i == 0 && j <= 1)) pavoUserData::setDataByIndex(i, j, 2);
    storeTray(TETRIS_BAR_V2, TETRIS_BAR_V2, TETRIS_BAR_V2);
    startGame();
    dropSlot(1, 0, 0);
    EXPECT_FALSE(layer()->getGameOverFlag()) << "a drop that fills lines leaves the test to the callbacks";
    advance(1.1);
    EXPECT_FALSE(layer()->getGameOverFlag());
    EXPECT_EQ(countLog("无处安放2"), 0);
    EXPECT_EQ(countLog("无处安放1"), 0);
    // The bar covers (5, 0) and (5, 1), which belonged to rows 0 and 1, so fitting here shows that
    // both rows are really empty.
    dropSlot(2, 5, 0);
    EXPECT_EQ(layer()->getBoardValue(5, 0), TETRIS_BAR_V2) << "the next bar is played where the lines were";
}

}  // namespace

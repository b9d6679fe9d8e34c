// Fit test, target cell of a drop, placement and the game-over test.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game_fixture.h"
#include "pavoUserData.h"

namespace {

// Checks the rules of the 10 by 10 board through a real game scene: where a piece fits, which cell
// a release point picks, what a drop writes and when no move is left. Tests that need a prepared
// game write cells and a tray to the store before startGame(), since the board is built from the
// store at that point. Drops are simulated touches, so picking, target search, fit test and
// writing run as one path. Tests that loop over whole games call SetUp() and TearDown() themselves
// to start each round afresh.
class BoardRulesTest : public InProcessGameTest {};

TEST_F(BoardRulesTest, FitTestAtTheEdgesAndOverFilledCells) {
    struct Case {
        TetrisType type;
        int i, j;
        std::vector<std::tuple<int, int, int>> filled;
        bool fits;
    };
    // Columns come before rows, and the shape's offsets are added to the reference cell (i, j).
    // TETRIS_BAR_V4 has offsets -1 to 2, so at row 1 it covers rows 0 to 3, at row 7 rows 6 to 9,
    // and at row 8 it would need row 10.
    const std::vector<Case> cases = {
        {TETRIS_BAR_H5, 2, 0, {}, true},            // offsets -2..2 reach column 0
        {TETRIS_BAR_H5, 1, 0, {}, false},           // (-2, 0) leaves the board
        {TETRIS_BAR_H5, 0, 0, {}, false},
        {TETRIS_BAR_H5, 7, 9, {}, true},
        {TETRIS_BAR_H5, 8, 9, {}, false},
        {TETRIS_BAR_V4, 0, 0, {}, false},           // (0, -1) below the board
        {TETRIS_BAR_V4, 0, 1, {}, true},
        {TETRIS_BAR_V4, 0, 7, {}, true},
        {TETRIS_BAR_V4, 0, 8, {}, false},           // (0, 2) above the board
        {TETRIS_SQUARE_3, 0, 0, {}, false},
        {TETRIS_SQUARE_3, 1, 1, {}, true},
        {TETRIS_SQUARE_3, 9, 9, {}, false},
        {TETRIS_CORNER_BIG, 5, 5, {{5, 5, 3}}, true},   // the reference cell is not one of its cells
        {TETRIS_CORNER_BIG, 5, 5, {{6, 5, 3}}, false},  // (1, 0) is
        {TETRIS_CORNER_BIG, 5, 5, {{4, 6, 3}}, false},  // (-1, 1) is
        {TETRIS_SINGLE, 3, 3, {{3, 3, 1}}, false},
        {TETRIS_SINGLE, 3, 3, {{3, 4, 1}}, true},
        {TETRIS_SINGLE, -1, 0, {}, false},
        {TETRIS_SINGLE, 10, 0, {}, false},
    };
    startGame();
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(::testing::Message() << "case " << k << " type " << c.type << " at " << c.i << "," << c.j);
        layer()->restart();  // an empty board and store
        // Must follow restart(), which empties the store, and precede initTetris(true), which
        // brings the stored cells onto the board; in another order the fit test would not see
        // them.
        storeCells(c.filled);
        layer()->initTetris(true);
        pavoTetris* piece = pavoTetris::create(c.type);
        EXPECT_EQ(layer()->canThroughThree(piece, c.i, c.j), c.fits);
    }
}

TEST_F(BoardRulesTest, TargetIsTheNearestCentreAndTiesGoToScanOrder) {
    startGame();
    const engine::Vec2 a = layer()->getSmallPos(3, 4);
    const engine::Vec2 right = layer()->getSmallPos(4, 4);
    struct Case {
        engine::Vec2 position;
        int i, j;
    };
    // The cases at 36 and 37 points bracket the midpoint between two columns, so a column step is
    // at least 72 and less than 74 points. Points off the board still find a cell: (-300, -300)
    // from the corner is about 424 points away, within the search distance.
    const std::vector<Case> cases = {
        {a, 3, 4},
        {a + engine::Vec2(36.0f, 0), 3, 4},
        {a + engine::Vec2(37.0f, 0), 4, 4},
        {(a + right) * 0.5f, 3, 4},                             // equal distance: smaller column
        {layer()->getSmallPos(0, 0) - engine::Vec2(300, 300), 0, 0},
        {layer()->getSmallPos(9, 9) + engine::Vec2(200, 200), 9, 9},
        {layer()->getSmallPos(5, 0) - engine::Vec2(0, 900), 5, 0},  // far below, still nearer than 1000
    };
    for (const Case& c : cases) {
        int bi = 0;
        int bj = 0;
        ASSERT_TRUE(layer()->findTargetCell(c.position, bi, bj));
        EXPECT_EQ(std::make_pair(bi, bj), std::make_pair(c.i, c.j)) << c.position.x << "," << c.position.y;
    }
    int bi = 0;
    int bj = 0;
    // Exactly 1000 points is too far, so the limit is exclusive, and a failed search overwrites
    // both outputs with -1 instead of leaving the zeros set above.
    EXPECT_FALSE(layer()->findTargetCell(layer()->getSmallPos(5, 0) - engine::Vec2(0, 1000), bi, bj));
    EXPECT_EQ(std::make_pair(bi, bj), std::make_pair(-1, -1));
}

// The board's lower edge lies 44.5 points below the bottom row's centres: a piece released above
// it snaps to the bottom row, one released over the tray (or further down) goes back.
TEST_F(BoardRulesTest, AReleaseJustAboveTheBoardsEdgeSnapsToTheBottomRowAndOneOverTheTrayGoesBack) {
    struct Case {
        float below;
        bool placed;
    };
    // 40 is still above the edge at 44.5 and 50 is under it, although (4, 0) is the nearest cell
    // for both. At 1001 the nearest-cell search itself fails as well.
    for (const Case c : {Case{40.0f, true}, Case{50.0f, false}, Case{400.0f, false}, Case{1001.0f, false}}) {
        SCOPED_TRACE(c.below);
        SetUp();
        storeCells({{9, 9, 2}});
        storeTray(TETRIS_SINGLE, TETRIS_SQUARE_2, 0);
        startGame();
        const engine::Vec2 rest = traySlot(1)->getBottomPos();
        dragSlotTo(1, layer()->getSmallPos(4, 0) - engine::Vec2(0, c.below));
        EXPECT_EQ(layer()->getBoardValue(4, 0), c.placed ? TETRIS_SINGLE : 0);
        EXPECT_EQ(layer()->getSelected(), nullptr);
        if (!c.placed) {
            advance(kGlideSeconds);
            ASSERT_NE(traySlot(1), nullptr);
            EXPECT_EQ(traySlot(1)->getPosition(), rest);
            EXPECT_FLOAT_EQ(traySlot(1)->getScale(), 0.45f);
        }
        TearDown();
    }
}

TEST_F(BoardRulesTest, PlacingWritesOneCellSpritePerPathCellTaggedWithTheType) {
    storeCells({{9, 9, 2}});
    storeTray(TETRIS_CORNER_BIG, 0, 0);
    startGame();
    dropSlot(1, 4, 4);
    // The offsets of this shape are (1, 0), (1, 1), (0, 1), (-1, 1) and (1, -1), here added to the
    // reference cell (4, 4).
    const std::vector<std::pair<int, int>> covered = {{5, 4}, {5, 5}, {4, 5}, {3, 5}, {5, 3}};
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            const bool expected = std::ranges::find(covered, std::make_pair(i, j)) != covered.end();
            if (i == 9 && j == 9) continue;
            EXPECT_EQ(layer()->getBoardValue(i, j), expected ? TETRIS_CORNER_BIG : 0) << i << "," << j;
            if (expected) {
                EXPECT_EQ(layer()->getBoardCell(i, j)->getPosition(), layer()->getSmallPos(i, j));
                EXPECT_EQ(layer()->getBoardCell(i, j)->getLocalZOrder(), 3);
            }
        }
    }
    EXPECT_EQ(layer()->getBoardValue(4, 4), 0) << "type 1 leaves its reference cell empty";
}

TEST_F(BoardRulesTest, GameOverOnlyWhenNoTrayPieceFitsAnywhere) {
    struct Case {
        std::array<int, 3> tray;
        bool over;
    };
    // A 0 is an empty slot and must not count as a piece that fits. The free cells are single ones
    // on the diagonal, so TETRIS_SINGLE has a place while even the two-cell bar has none.
    const std::vector<Case> cases = {
        {{TETRIS_SQUARE_3, TETRIS_SQUARE_3, TETRIS_SQUARE_3}, true},
        {{TETRIS_SQUARE_3, TETRIS_SINGLE, TETRIS_SQUARE_3}, false},  // one piece in one place is enough
        {{0, 0, TETRIS_SINGLE}, false},
        {{TETRIS_BAR_V2, TETRIS_BAR_H3, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tray[0] << " " << c.tray[1] << " " << c.tray[2]);
        SetUp();
        // A board full but for the diagonal: no line is full and no two empty cells touch.
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j)
                if (i != j) pavoUserData::setDataByIndex(i, j, 2);
        storeTray(c.tray[0], c.tray[1], c.tray[2]);
        startGame();
        EXPECT_EQ(layer()->isGameOver(), c.over);
        EXPECT_EQ(layer()->getGameOverFlag(), c.over) << "a resumed game with no move left ends";
        TearDown();
    }
}

}  // namespace

// The piece catalogue and the piece node.
#include <gtest/gtest.h>

#include <vector>

#include "game_fixture.h"
#include "pavoTetris.h"

namespace {

// One expected piece: its cells as column and row offsets from the piece's origin, with y pointing
// up, and the image its cells share.
struct CatalogueRow {
    TetrisType type;
    std::vector<engine::Vec2> path;
    const char* frame;
};

// The order of the cells counts, because paths are compared as whole vectors and sprites by index.
// The origin need not be filled: TETRIS_CORNER_BIG has no cell at (0, 0). Images do not identify a
// type, as several types share one.
const std::vector<CatalogueRow> kCatalogue = {
    {TETRIS_CORNER_BIG, {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {1, -1}}, "res/3.png"},
    {TETRIS_SQUARE_2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, "res/1.png"},
    {TETRIS_SINGLE, {{0, 0}}, "res/7.png"},
    {TETRIS_SQUARE_3, {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {-1, 1}, {1, 1}, {0, -1}, {-1, -1}, {1, -1}}, "res/5.png"},
    {TETRIS_CORNER_SMALL, {{0, 0}, {0, 1}, {1, 1}}, "res/2.png"},
    {TETRIS_BAR_V4, {{0, 0}, {0, -1}, {0, 1}, {0, 2}}, "res/4.png"},
    {TETRIS_BAR_H5, {{0, 0}, {-1, 0}, {-2, 0}, {1, 0}, {2, 0}}, "res/4.png"},
    {TETRIS_BAR_H3, {{0, 0}, {1, 0}, {-1, 0}}, "res/5.png"},
    {TETRIS_HOOK_4, {{0, 0}, {1, 0}, {-1, 0}, {-1, 1}}, "res/3.png"},
    {TETRIS_BAR_V2, {{0, 0}, {0, 1}}, "res/7.png"},
    {TETRIS_TEE_4, {{0, 0}, {1, 0}, {-1, 0}, {0, 1}}, "res/6.png"},
};

class PieceTest : public InProcessGameTest {};

TEST_F(PieceTest, EveryTypeBuildsItsCellsInCatalogueOrderAtTheBoardPitch) {
    for (const CatalogueRow& row : kCatalogue) {
        SCOPED_TRACE(row.type);
        pavoTetris* piece = pavoTetris::create(row.type);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getTetrisType(), row.type);
        EXPECT_EQ(piece->getTetrisPath(), row.path);
        EXPECT_EQ(pavoTetris::getStringByType(row.type), row.frame);
        // Both sizes are asserted first because the loop below indexes the sprites by the length
        // of the path.
        ASSERT_EQ(piece->getCellSprites().size(), row.path.size());
        ASSERT_EQ(piece->getChildren().size(), row.path.size());
        for (std::size_t k = 0; k < row.path.size(); ++k) {
            const engine::Sprite* cell = piece->getCellSprites()[k].get();
            EXPECT_EQ(cell->getParent(), piece);
            // The pitch differs between the axes: an offset of (-1, 1) puts the cell at (-73,
            // 72.6).
            EXPECT_EQ(cell->getPosition(), engine::Vec2(row.path[k].x * 73.0f, row.path[k].y * 72.6f));
            EXPECT_EQ(cell->getTag(), -1) << "cells carry no tag";
        }
        // A new piece has no resting place yet; the tray sets it when it places the piece in a
        // slot.
        EXPECT_EQ(piece->getBottomPos(), engine::Vec2());
    }
}

TEST_F(PieceTest, ValuesOutsideTheCatalogueMakeAnEmptyValidPiece) {
    // Valid types run from 1 to 11, so 0 and 12 are the nearest values outside. The result is a
    // node without cells and not a null pointer, so callers cannot detect a bad type by a null
    // check.
    for (int value : {0, -1, 12, 1000}) {
        SCOPED_TRACE(value);
        pavoTetris* piece = pavoTetris::create(static_cast<TetrisType>(value));
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->getTetrisPath().empty());
        EXPECT_TRUE(piece->getChildren().empty());
        EXPECT_EQ(pavoTetris::getStringByType(static_cast<TetrisType>(value)), "");
    }
}

TEST_F(PieceTest, CellScaleLeavesThePieceScaleAndCellPositionsAlone) {
    pavoTetris* piece = pavoTetris::create(TETRIS_SQUARE_3);
    // The piece's own scale and that of its cells are separate and multiply on screen: 0.45 * 0.8
    // draws a cell at 0.36 of its size.
    piece->setScale(0.45f);
    piece->setSmallTetrisScale(0.8f);
    for (const auto& cell : piece->getCellSprites()) EXPECT_FLOAT_EQ(cell->getScale(), 0.8f);
    // Setting 1.0 must bring the cells back to full size, which shows that the value replaces the
    // old scale; multiplied onto it, the cells would stay at 0.8.
    piece->setSmallTetrisScale(1.0f);
    for (std::size_t k = 0; k < piece->getCellSprites().size(); ++k) {
        const auto& cell = piece->getCellSprites()[k];
        EXPECT_FLOAT_EQ(cell->getScale(), 1.0f);
        EXPECT_EQ(cell->getPosition(), engine::Vec2(piece->getTetrisPath()[k].x * 73.0f,
                                                    piece->getTetrisPath()[k].y * 72.6f));
    }
    EXPECT_FLOAT_EQ(piece->getScale(), 0.45f);
}

// Four cells at a pitch of 72.6 make 290.4, which is about 131 high at 0.45 but about 102 at 0.35,
// close to the 98 of the three-by-three square.
TEST_F(PieceTest, OnlyTheVerticalBarOfFourRestsSmaller) {
    for (const CatalogueRow& row : kCatalogue)
        EXPECT_FLOAT_EQ(pavoTetris::trayScaleOf(row.type), row.type == TETRIS_BAR_V4 ? 0.35f : 0.45f) << row.type;
}

}  // namespace

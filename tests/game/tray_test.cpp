// Cell centres, previews, dealing and restoring the tray.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "pavoGameEv.h"
#include "pavoUserData.h"

namespace {

// startGame reads the stored cells and tray, so tests that need known pieces call storeCells and
// storeTray before it.
class TrayTest : public InProcessGameTest {};

TEST_F(TrayTest, CellCentresStartAtTheBoardCornerWithTheBoardPitch) {
    startGame();
    const engine::Sprite* board = layer()->getBgSprite();
    // The board's position is its centre, so half its size is taken off to reach the lower left
    // corner, from which the cell centres are measured.
    const engine::Vec2 corner = board->getPosition() - engine::Vec2(board->getContentSize().width * 0.5f,
                                                                     board->getContentSize().height * 0.5f);
    EXPECT_EQ(layer()->getSmallPos(0, 0), corner + engine::Vec2(42.5f, 44.5f));
    // Nine steps from the first centre: 9 * 73 = 657 across and 9 * 72.6 = 653.4 up. The height is
    // compared with a tolerance because 72.6 has no exact binary form.
    EXPECT_FLOAT_EQ(layer()->getSmallPos(9, 9).x, corner.x + 42.5f + 657.0f);
    EXPECT_NEAR(layer()->getSmallPos(9, 9).y, corner.y + 44.5f + 653.4f, 1e-3);
    EXPECT_FLOAT_EQ(layer()->getSmallPos(3, 0).x - layer()->getSmallPos(2, 0).x, 73.0f);
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            ASSERT_NE(layer()->getShadowSprite(i, j), nullptr);
            EXPECT_FALSE(layer()->isPreviewShown(i, j));
            EXPECT_EQ(layer()->getShadowSprite(i, j)->getPosition(), layer()->getSmallPos(i, j));
        }
    }
}

TEST_F(TrayTest, ADealDrawsThreeTypesFromTheSeededGenerator) {
    startGame();
    for (long seed : {1L, 42L, 123456789L}) {
        SCOPED_TRACE(seed);
        srand48(seed);
        std::vector<int> expected;
        // One draw for each slot, in slot order, mapped to 1 to 11: a draw of 10 gives type 11 and
        // a draw of 11 gives type 1.
        for (int k = 0; k < 3; ++k) expected.push_back(static_cast<int>(lrand48() % 11 + 1));
        // Working out the expected types has advanced the generator, so it is seeded again. One
        // additional draw in restart before or between the pieces would shift the whole tray.
        srand48(seed);
        layer()->restart();
        EXPECT_EQ(trayTypes(), expected);
        srand48(seed);
        layer()->restart();
        EXPECT_EQ(trayTypes(), expected) << "the same seed deals the same tray";
    }
}

TEST_F(TrayTest, PiecesRestAtTheirSlotsWithTheTypeCorrectionAndGrowIn) {
    struct Case {
        std::array<int, 3> tray;
        std::array<engine::Vec2, 3> offsets;
        std::array<float, 3> scales;
    };
    // Slots lie 200 apart around the bottom centre, and the type then shifts the piece. The
    // five-wide bar moves 40 further out in the side slots but not in the middle, the upright bar
    // of four drops by 10, and types such as TETRIS_SQUARE_2 or TETRIS_TEE_4 drop by 20.
    const std::vector<Case> cases = {
        {{TETRIS_BAR_H5, TETRIS_BAR_H5, TETRIS_BAR_H5}, {{{-240, 0}, {0, 0}, {240, 0}}}, {0.45f, 0.45f, 0.45f}},
        {{TETRIS_SQUARE_2, TETRIS_SINGLE, TETRIS_BAR_V4}, {{{-200, -20}, {0, 0}, {200, -10}}}, {0.45f, 0.45f, 0.35f}},
        {{TETRIS_TEE_4, TETRIS_CORNER_BIG, TETRIS_HOOK_4}, {{{-200, -20}, {0, 0}, {200, -20}}}, {0.45f, 0.45f, 0.45f}},
        {{TETRIS_CORNER_SMALL, TETRIS_BAR_V2, TETRIS_SQUARE_3}, {{{-200, -20}, {0, -20}, {200, 0}}}, {0.45f, 0.45f, 0.45f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tray[0] << " " << c.tray[1] << " " << c.tray[2]);
        SetUp();
        storeCells({{0, 0, 1}});
        storeTray(c.tray[0], c.tray[1], c.tray[2]);
        startGame();
        ASSERT_EQ(layer()->getTrayList().size(), 3u);
        for (int slot = 1; slot <= 3; ++slot) {
            const pavoTetris* piece = layer()->getTrayList()[slot - 1].get();
            // Tags count slots from 1, while the list counts from 0.
            EXPECT_EQ(piece->getTag(), slot);
            EXPECT_EQ(piece->getLocalZOrder(), 10);
            EXPECT_EQ(piece->getBottomPos(), layer()->getBottomCenter() + c.offsets[slot - 1]);
            EXPECT_EQ(piece->getPosition(), piece->getBottomPos());
            // No frame has been advanced since the start, so the growing has not finished; after
            // the half second below the piece must have its full resting scale.
            EXPECT_LT(piece->getScale(), c.scales[slot - 1]) << "still growing";
        }
        advance(0.5);
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_FLOAT_EQ(layer()->getTrayList()[slot - 1]->getScale(), c.scales[slot - 1]);
        TearDown();
    }
}

TEST_F(TrayTest, RestoreMakesOnlyTheStoredSlots) {
    struct Case {
        std::array<int, 3> stored;
        std::vector<int> tags;
        int warnings;  // one per damaged slot
    };
    // A stored 0 is an empty slot and passes silently. Any other value outside 1 to 11 also leaves
    // its slot empty, but logs one warning. When no slot is left with a piece, three new ones are
    // dealt, as in the last two rows.
    const std::vector<Case> cases = {
        {{0, TETRIS_CORNER_SMALL, 0}, {2}, 0},
        {{-3, TETRIS_SINGLE, TETRIS_BAR_V2}, {2, 3}, 1},
        {{12, TETRIS_SINGLE, 0}, {2}, 1},  // a value above 11 would be a piece without cells
        {{99, -1, 12}, {1, 2, 3}, 3},      // nothing playable left: a new deal
        {{0, 0, 0}, {1, 2, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stored[0] << " " << c.stored[1] << " " << c.stored[2]);
        SetUp();
        // Dropped before the start, so that only the warnings of this round are counted.
        logLines.clear();
        storeCells({{0, 0, 1}});
        storeTray(c.stored[0], c.stored[1], c.stored[2]);
        startGame();
        std::vector<int> tags;
        // Three expected tags mean a new deal, since no row restores a full tray. The dealt types
        // are random, so only restored pieces are compared with the stored values: tag 2 belongs
        // to stored[1].
        const bool dealt = c.tags.size() == 3;
        for (const auto& piece : layer()->getTrayList()) {
            tags.push_back(piece->getTag());
            if (!dealt) {
                EXPECT_EQ(piece->getTetrisType(), c.stored[piece->getTag() - 1]);
            }
        }
        EXPECT_EQ(tags, c.tags);
        const auto warnings = std::ranges::count_if(logLines, [](const std::string& line) {
            return line.starts_with("stored tray slot ") && line.ends_with(", not a piece type: left empty");
        });
        EXPECT_EQ(warnings, c.warnings);
        if (dealt && tags.size() == 3u) {
            EXPECT_EQ(pavoUserData::getBottomTetris(0), trayTypes()[0]) << "the new deal is saved";
        }
        TearDown();
    }
    // The last round has torn its game down, so this check sets up a new one; the framework's own
    // TearDown ends it.
    SetUp();
    storeCells({{0, 0, 1}});
    storeTray(0, TETRIS_CORNER_SMALL, 0);
    startGame();
    // The list holds only pieces that exist, so the one from slot 2 is at index 0. It still rests
    // in the middle and does not move up to the free left slot.
    EXPECT_EQ(layer()->getTrayList()[0]->getBottomPos(), layer()->getBottomCenter() + engine::Vec2(0, -20));
}

TEST_F(TrayTest, TheVideoGiftReplacesAFullTrayWithSinglesWithoutDrawing) {
    storeCells({{0, 0, 1}});
    storeTray(TETRIS_SQUARE_3, TETRIS_BAR_H5, TETRIS_TEE_4);
    startGame();
    srand48(7);
    // Notes the next draw and then seeds again to put the generator back. If the gift drew even
    // once, the comparison further down would see the following number.
    const long next = lrand48();
    srand48(7);
    pavoGameEv::throwEvent(EVENT_GAME_UPDATE_VEDIO, nullptr);
    EXPECT_EQ(trayTypes(), (std::vector<int>{3, 3, 3}));
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(traySlot(slot)->getBottomPos(), layer()->getBottomCenter() + engine::Vec2(-200.0f + 200.0f * (slot - 1), 0));
    // The layer's children are searched as well, because a correct tray list alone would not show
    // old pieces still attached to the layer.
    std::vector<int> onLayer;
    for (engine::Node* child : layer()->getChildren())
        if (auto* piece = dynamic_cast<pavoTetris*>(child)) onLayer.push_back(piece->getTetrisType());
    EXPECT_EQ(onLayer, (std::vector<int>{3, 3, 3})) << "the old pieces leave the layer";
    EXPECT_EQ(lrand48(), next) << "the generator is not advanced";
    for (int k = 0; k < 3; ++k) EXPECT_EQ(pavoUserData::getBottomTetris(k), TETRIS_SINGLE) << "the gift is saved";
    // A second gift meets a tray that already holds singles and must leave exactly three again,
    // neither adding to them nor removing them.
    pavoGameEv::throwEvent(EVENT_GAME_UPDATE_VEDIO, nullptr);
    EXPECT_EQ(trayTypes(), (std::vector<int>{3, 3, 3}));
}

TEST_F(TrayTest, TheVideoGiftDuringADragEndsTheDrag) {
    storeCells({{0, 0, 1}});
    storeTray(TETRIS_SQUARE_2, TETRIS_BAR_H5, TETRIS_TEE_4);
    startGame();
    engine::Stage& stage = engine::Stage::get();
    stage.touch(engine::TouchPhase::Began, traySlot(1)->getPosition());
    // The dragged piece is held 150 above the touch point, so touching 150 below a cell's centre
    // aims the piece at that cell.
    stage.touch(engine::TouchPhase::Moved, layer()->getSmallPos(5, 5) - engine::Vec2(0, 150));
    // These two checks make sure that a drag with a visible preview is really under way; without
    // it the test would pass for nothing.
    ASSERT_NE(layer()->getSelected(), nullptr);
    ASSERT_TRUE(layer()->isPreviewShown(5, 5));
    pavoGameEv::throwEvent(EVENT_GAME_UPDATE_VEDIO, nullptr);
    EXPECT_EQ(layer()->getSelected(), nullptr);
    EXPECT_FALSE(layer()->isPreviewShown(5, 5));
    // The finger is still down after the gift. Its further move and release must find no selected
    // piece, so nothing lands on the board and the new tray stays complete.
    stage.touch(engine::TouchPhase::Moved, layer()->getSmallPos(6, 6) - engine::Vec2(0, 150));
    stage.touch(engine::TouchPhase::Ended, layer()->getSmallPos(6, 6) - engine::Vec2(0, 150));
    EXPECT_EQ(layer()->getBoardValue(5, 5), 0);
    EXPECT_EQ(layer()->getBoardValue(6, 6), 0);
    EXPECT_EQ(trayTypes(), (std::vector<int>{3, 3, 3}));
}

}  // namespace

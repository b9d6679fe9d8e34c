// Picking, dragging with the landing preview, dropping and cancelling.
#include <gtest/gtest.h>

#include <vector>

#include "game_fixture.h"
#include "pavoUserData.h"

namespace {

// Drives the tray with raw touch phases and checks what each does to the held piece, the landing
// preview, the board and the store. A touch that begins on a tray piece selects it, moves carry it
// 150 points above the finger, and the end either places it or sends it back with a glide.
// startWith() resumes a nearly empty board and waits until the tray pieces have finished growing;
// the two tests that need another state start the game themselves.
class DragTest : public InProcessGameTest {
protected:
    void startWith(int a, int b, int c) {
        storeCells({{9, 9, 2}});
        storeTray(a, b, c);
        startGame();
        advance(0.5);
    }
    engine::Stage& stage() { return engine::Stage::get(); }
};

TEST_F(DragTest, TheHitAreaIs300By400AroundTheReferencePointAndTheLeftPieceWins) {
    startWith(TETRIS_SINGLE, TETRIS_SINGLE, TETRIS_SINGLE);
    const engine::Vec2 middle = traySlot(2)->getPosition();
    struct Case {
        engine::Vec2 offset;
        int slot;  // 0: none
    };
    // The area ends 150 points sideways and 200 up or down from the reference point, edges
    // excluded: (149, 199) hits and (0, 200) does not. Where two areas overlap, as at -100, the
    // piece further left is taken.
    const std::vector<Case> cases = {
        {{0, 0}, 2},       {{149, 199}, 2},  {{-49, -199}, 2}, {{0, 200}, 0},   {{0, -200}, 0},
        {{-100, 0}, 1},    // inside both the left and the middle areas
        {{100, 0}, 2},     {{151, 0}, 3},
    };
    for (const Case& c : cases) {
        const pavoTetris* picked = layer()->getSelectedTetris(middle + c.offset);
        EXPECT_EQ(picked ? picked->getTag() : 0, c.slot) << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(DragTest, TheHeldPieceIsFullSizeWithSmallerCellsAbovetheFinger) {
    startWith(TETRIS_SQUARE_2, 0, 0);
    const engine::Vec2 finger = traySlot(1)->getPosition() + engine::Vec2(10, 10);
    stage().touch(engine::TouchPhase::Began, finger);
    const pavoTetris* held = layer()->getSelected();
    ASSERT_NE(held, nullptr);
    EXPECT_FLOAT_EQ(held->getScale(), 1.0f);
    EXPECT_EQ(held->getPosition(), finger + engine::Vec2(0, 150));
    for (const auto& cell : held->getCellSprites()) EXPECT_FLOAT_EQ(cell->getScale(), 0.8f);
}

TEST_F(DragTest, APieceStillGrowingIsHeldAtFullSize) {
    storeCells({{9, 9, 2}});
    storeTray(TETRIS_SQUARE_2, 0, 0);
    startGame();
    stage().touch(engine::TouchPhase::Began, traySlot(1)->getPosition());
    // Half a second is time enough for the growing animation to end; if it still ran on the held
    // piece, it would bring the scale back to the tray size.
    advance(0.5);
    EXPECT_FLOAT_EQ(layer()->getSelected()->getScale(), 1.0f);
}

TEST_F(DragTest, ThePreviewShowsOnlyWhereThePieceFits) {
    startWith(TETRIS_SQUARE_2, 0, 0);
    stage().touch(engine::TouchPhase::Began, traySlot(1)->getPosition());
    stage().touch(engine::TouchPhase::Moved, layer()->getSmallPos(3, 3) - engine::Vec2(0, 150));
    std::vector<std::pair<int, int>> shown;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            if (layer()->isPreviewShown(i, j)) shown.emplace_back(i, j);
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{3, 3}, {3, 4}, {4, 3}, {4, 4}}));
    // The square would cover (8, 8) to (9, 9), so nothing may be shown, and the four cells shown
    // for (3, 3) have to be hidden again.
    stage().touch(engine::TouchPhase::Moved, layer()->getSmallPos(8, 8) - engine::Vec2(0, 150));  // (9, 9) is filled
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) EXPECT_FALSE(layer()->isPreviewShown(i, j));
}

TEST_F(DragTest, AFailedDropOrACancelReturnsThePieceUnchanged) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancel" : "no fit");
        SetUp();
        startWith(TETRIS_BAR_V4, 0, 0);
        // Taken after the start, so that whatever starting the game writes to the store does not
        // count as a change.
        const auto before = engine::Stage::get().settings().entries();
        // The cancel case aims at (4, 4), where the bar would fit, so only the cancel can stop it;
        // the other aims at (9, 8), where the bar would need row 10.
        const engine::Vec2 finger = layer()->getSmallPos(cancel ? 4 : 9, cancel ? 4 : 8) - engine::Vec2(0, 150);
        stage().touch(engine::TouchPhase::Began, traySlot(1)->getPosition());
        stage().touch(engine::TouchPhase::Moved, finger);
        stage().touch(cancel ? engine::TouchPhase::Cancelled : engine::TouchPhase::Ended, finger);
        const pavoTetris* piece = traySlot(1);
        ASSERT_NE(piece, nullptr);
        advance(kGlideSeconds);
        EXPECT_EQ(piece->getPosition(), piece->getBottomPos());
        EXPECT_FLOAT_EQ(piece->getScale(), 0.35f);
        for (const auto& cell : piece->getCellSprites()) EXPECT_FLOAT_EQ(cell->getScale(), 1.0f);
        EXPECT_EQ(layer()->getSelected(), nullptr);
        EXPECT_EQ(layer()->getBoardValue(4, 4), 0);
        EXPECT_FALSE(layer()->isPreviewShown(4, 4));
        EXPECT_EQ(engine::Stage::get().settings().entries(), before) << "the store does not change";
        TearDown();
    }
}

TEST_F(DragTest, ADropScoresSoundsSavesAndTheLastPieceDealsBeforeTheSave) {
    startWith(TETRIS_SQUARE_2, 0, 0);
    // Empties the record of sounds from the start, so the check below sees the drop's sound alone.
    played();
    dropSlot(1, 0, 0);
    EXPECT_EQ(pavoUserData::getSocre(), 4);
    EXPECT_EQ(played(), std::vector<std::string>{"luowei.mp3"});
    ASSERT_EQ(layer()->getTrayList().size(), 3u) << "a new tray follows the last piece";
    // The stored tray equals the new one only if dealing comes before saving; the other way round,
    // the store would still lack the pieces just dealt.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(pavoUserData::getBottomTetris(k), layer()->getTrayList()[k]->getTetrisType()) << "saved with the move";
    EXPECT_EQ(pavoUserData::getDataByIndex(1, 1), TETRIS_SQUARE_2);
    EXPECT_EQ(pavoUserData::getLastSocre(), 4);
}

TEST_F(DragTest, NoDragStartsAfterTheGameIsOver) {
    storeGameOneMoveFromTheEnd();
    startGame();
    dropSlot(1, 0, 0);
    ASSERT_TRUE(layer()->getGameOverFlag());
    EXPECT_EQ(countLog("无处安放3"), 1);
    stage().touch(engine::TouchPhase::Began, traySlot(2)->getPosition());
    EXPECT_EQ(layer()->getSelected(), nullptr);
}

}  // namespace

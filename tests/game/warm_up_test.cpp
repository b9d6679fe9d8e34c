// The drop's warm-up runs the code of a drop with nothing to act on: whatever the game is doing,
// it leaves everything as it was, and a piece held meanwhile still drops as it would have.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/render.h"
#include "game_fixture.h"

namespace {

// What the warm-up must not change, as the game, its store and its renderer see it.
struct Snapshot {
    std::vector<engine::SettingsStore::Entry> store;
    engine::DrawList drawn;
    bool dirty = false;
    std::size_t pooled = 0;
    const pavoTetris* held = nullptr;
    std::vector<int> highlighted;
    int pendingPoints = 0;
    bool gameOver = false;
};

class WarmUpTest : public InProcessGameTest {
protected:
    Snapshot snapshot() {
        engine::Stage& stage = engine::Stage::get();
        return {stage.settings().entries(), stage.buildDrawList(), stage.isDirty(), engine::releasePoolSize(),
                layer()->getSelected(), layer()->getHighlightedCells(), layer()->getPendingPoints(),
                layer()->getGameOverFlag()};
    }

    static void expectSame(const Snapshot& before, const Snapshot& after) {
        EXPECT_EQ(after.store, before.store) << "the store changed";
        EXPECT_TRUE(after.drawn == before.drawn) << "the draw list changed";
        EXPECT_EQ(after.dirty, before.dirty) << "a frame would be drawn";
        EXPECT_EQ(after.pooled, before.pooled) << "objects were made";
        EXPECT_EQ(after.held, before.held);
        EXPECT_EQ(after.highlighted, before.highlighted);
        EXPECT_EQ(after.pendingPoints, before.pendingPoints);
        EXPECT_EQ(after.gameOver, before.gameOver);
    }
};

TEST_F(WarmUpTest, ChangesNothingWhateverTheGameIsDoing) {
    struct Case {
        const char* what;
        std::function<void()> store;            // the stored game started from
        std::function<void()> play;             // what happens before the warm-up
    };
    const std::vector<Case> cases = {
        {"a fresh game at rest", [] {}, [] { advance(1.0); }},
        {"a fresh game with its tray still growing in", [] {}, [] { advanceFrames(2); }},
        {"a row clearing, its pop-up running",
         [] { storeRow(0, {0}); storeTray(TETRIS_SINGLE, TETRIS_SINGLE, TETRIS_SINGLE); },
         [this] { advance(1.0); dropSlot(1, 0, 0); advance(0.3); }},
        {"a piece held over the board",
         [] { storeTray(TETRIS_SQUARE_2, TETRIS_SINGLE, TETRIS_SINGLE); },
         [this] {
             advance(1.0);
             engine::Stage::get().touch(engine::TouchPhase::Began, traySlot(1)->getPosition());
             engine::Stage::get().touch(engine::TouchPhase::Moved, layer()->getSmallPos(4, 4));
             advanceFrames(1);
         }},
        {"the game over", [] { storeGameOneMoveFromTheEnd(); },
         [this] { advance(1.0); dropSlot(1, 0, 0); advance(0.5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.store();
        startGame();
        c.play();
        played();
        const std::size_t logged = logLines.size();
        const Snapshot before = snapshot();
        layer()->warmUp();
        expectSame(before, snapshot());
        EXPECT_TRUE(played().empty()) << "a sound was played";
        EXPECT_EQ(logLines.size(), logged) << "a line was logged";
    }
}

// The warm-up runs while a finger holds a piece: the drop that follows is the drop it would be.
TEST_F(WarmUpTest, APieceHeldMeanwhileDropsAsItWould) {
    storeTray(TETRIS_SQUARE_2, TETRIS_SINGLE, TETRIS_SINGLE);
    startGame();
    advance(1.0);
    engine::Stage& stage = engine::Stage::get();
    const engine::Vec2 finger = traySlot(1)->getPosition();
    const engine::Vec2 target = layer()->getSmallPos(4, 4) - engine::Vec2(0, 150);
    stage.touch(engine::TouchPhase::Began, finger);
    stage.touch(engine::TouchPhase::Moved, target);
    layer()->warmUp();
    stage.touch(engine::TouchPhase::Ended, target);
    EXPECT_EQ(layer()->getSelected(), nullptr);
    for (const auto& [i, j] : std::vector<std::pair<int, int>>{{4, 4}, {5, 4}, {4, 5}, {5, 5}}) {
        EXPECT_EQ(layer()->getBoardValue(i, j), TETRIS_SQUARE_2) << i << "," << j;
    }
    EXPECT_EQ(played(), std::vector<std::string>{"luowei.mp3"});
}

}  // namespace

// Holding a piece: a tap or a release over the tray puts it back, and it glides there; a mouse
// holds it under the pointer, a finger 150 points above; the lines a drop would complete light up.
#include "scenario_game.h"

namespace scenario {
namespace {

using Strings = std::vector<std::string>;

// The offset from a finger to the piece it holds. Subtracting it from a target gives the finger
// position that puts the piece on that target.
constexpr engine::Vec2 kLift{0, 150};

// Rows are listed from the top down, so the last string is row 0 and its 2 fills cell (8, 0). The
// tests use that cell as a place where a piece does not fit.
Entries oneCellOnTheBoard(std::array<int, 3> tray) {
    return join({boardEntries({"", "", "", "", "", "", "", "", "", "........2"}), trayEntries(tray),
                 integer("usaer_data_last_score", 1)});
}

class Hold : public HarnessGameTest {
protected:
    // Everything a put-back leaves as it was, once the piece has glided home.
    void expectPutBack(const host::State& before, int slot) {
        // Longer than the glide of about 0.15 s, so position and scale are read at rest.
        game->wait(0.2);
        const host::State s = state();
        EXPECT_EQ(s.board, before.board);
        EXPECT_EQ(s.scoreLabel, before.scoreLabel);
        EXPECT_FALSE(s.selected.has_value());
        EXPECT_TRUE(s.previews.empty());
        EXPECT_TRUE(s.highlight.empty());
        EXPECT_TRUE(s.sounds.empty());
        EXPECT_EQ(storedBoard(s), storedBoard(before));
        const auto piece = s.traySlot(slot);
        // Guards the dereferences below. A failure here leaves only this helper, not the test that
        // called it.
        ASSERT_TRUE(piece.has_value());
        EXPECT_EQ(piece->position, piece->rest);
        EXPECT_FLOAT_EQ(piece->scale, 0.45f);
    }
};

TEST_F(Hold, ATapOnATrayPiecePutsItBackWithAFingerOrAMouse) {
    for (const bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "finger");
        // Each round starts its own game, so nothing the finger round left behind can affect the
        // mouse round.
        start(oneCellOnTheBoard({3, 2, 0}));
        if (mouse) game->setPointer(engine::PointerKind::Mouse);
        const host::State before = state();
        const engine::Vec2 at = before.traySlot(1)->position;
        game->down(at);
        game->move(at + engine::Vec2(5, 5));  // within the tap's slop
        game->up(at + engine::Vec2(5, 5));
        expectPutBack(before, 1);
    }
}

TEST_F(Hold, AReleaseWithThePieceOverTheTrayPutsItBack) {
    struct Case {
        const char* name;
        bool mouse;
        engine::Vec2 release;  // offset from the slot's rest where the touch ends
    };
    // A finger's piece is 150 above the touch, so (0, -150) puts the piece exactly on its rest,
    // and (200, 0) less the lift puts it 200 to the right at the same height. A mouse has no lift,
    // so there the offset is the piece's own: 80 above its rest.
    for (const Case c : {Case{"finger, the piece back over its slot", false, engine::Vec2(0, -150)},
                         Case{"finger, the piece over the next slot", false, engine::Vec2(200, 0) - kLift},
                         Case{"mouse over the tray's edge", true, {0, 80}}}) {
        SCOPED_TRACE(c.name);
        start(oneCellOnTheBoard({3, 2, 0}));
        if (c.mouse) game->setPointer(engine::PointerKind::Mouse);
        const host::State before = state();
        const engine::Vec2 rest = before.traySlot(1)->rest;
        game->down(rest);
        // Going over the board first gives previews a chance to appear, so the put-back check also
        // shows that they are taken away again.
        game->move(before.cellCentre(4, 4));  // out over the board and back
        game->move(rest + c.release);
        game->up(rest + c.release);
        expectPutBack(before, 1);
    }
}

// With a finger, a release over the tray with the piece held above the bottom row still drops it:
// the piece, not the finger, decides.
TEST_F(Hold, AFingerOverTheTrayWithThePieceOverTheBottomRowDrops) {
    start(oneCellOnTheBoard({3, 2, 0}));
    const host::State before = state();
    const engine::Vec2 finger = before.cellCentre(4, 0) - kLift;
    // A precondition of the case: with the finger outside the tray's height, the drop below would
    // not show which of the two decides.
    ASSERT_LT(finger.y, before.traySlot(1)->rest.y + 90);  // inside the tray's height
    game->drag(before.traySlot(1)->position, finger);
    EXPECT_EQ(state().cell(4, 0), 3);
}

TEST_F(Hold, AMouseHoldsThePieceUnderThePointerAndAFingerBelowIt) {
    for (const bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "finger");
        start(oneCellOnTheBoard({3, 2, 0}));
        if (mouse) game->setPointer(engine::PointerKind::Mouse);
        const host::State before = state();
        const engine::Vec2 pointer = before.cellCentre(2, 3);
        game->down(before.traySlot(1)->position);
        game->move(pointer);
        host::State s = state();
        EXPECT_EQ(s.traySlot(1)->position, mouse ? pointer : pointer + kLift);
        // The lift of 150 comes to two rows. With the pointer on cell (2, 3), a mouse previews 2 *
        // 10 + 3 = 23, and a finger previews row 5 of the same column, 25.
        EXPECT_EQ(s.previews, std::vector<int>{mouse ? 23 : 25});
        game->up(pointer);
        s = state();
        EXPECT_EQ(s.cell(2, mouse ? 3 : 5), 3);
        // The stored score of 1 plus 1 for the single cell.
        EXPECT_EQ(s.scoreLabel, "2");
    }
}

TEST_F(Hold, APieceGoingBackGlidesForAbout0_15sAndCanBeTakenAgainOnTheWay) {
    start(oneCellOnTheBoard({3, 2, 0}));
    host::State s = state();
    const engine::Vec2 rest = s.traySlot(1)->rest;
    const engine::Vec2 filled = s.cellCentre(8, 0);
    game->drag(s.traySlot(1)->position, filled - kLift);  // onto the filled cell: does not fit
    // Four frames are about 0.07 s at 60 a second, less than half of the glide, so the piece must
    // be found between the filled cell and its slot.
    game->frames(4);
    s = state();
    const engine::Vec2 onTheWay = s.traySlot(1)->position;
    EXPECT_GT(onTheWay.distance(rest), 10.0f) << "not there at once";
    EXPECT_LT(onTheWay.distance(rest), filled.distance(rest)) << "on its way";
    // The press goes to where the piece is now, not to its slot, so it is the moving piece that
    // has to answer.
    game->down(onTheWay);
    EXPECT_EQ(state().selected, 1) << "taken again on the way";
    game->move(s.cellCentre(3, 3) - kLift);
    game->up(s.cellCentre(3, 3) - kLift);
    EXPECT_EQ(state().cell(3, 3), 3);

    // Slot 1 was used up by the drop above, so the full length of the glide is checked on slot 2.
    game->drag(state().traySlot(2)->position, filled - kLift);
    game->frames(10);  // 0.15 s and a frame
    s = state();
    EXPECT_EQ(s.traySlot(2)->position, s.traySlot(2)->rest);
    EXPECT_FLOAT_EQ(s.traySlot(2)->scale, 0.45f);
}

// Cells are numbered i * 10 + j, so row 0 is 0, 10, 20 up to 90. The order matters, because the
// highlight is compared as a vector.
std::vector<int> row(int j) {
    std::vector<int> out;
    for (int i = 0; i < 10; ++i) out.push_back(i * 10 + j);
    return out;
}

// Neighbouring numbers this time: column 8 is 80 to 89.
std::vector<int> column(int i) {
    std::vector<int> out;
    for (int j = 0; j < 10; ++j) out.push_back(i * 10 + j);
    return out;
}

// Joins two lines into one sorted list without repeats. Row 0 and column 8 cross at 80, so their
// 20 entries become 19. The sort must come first, since std::unique only drops equal neighbours.
std::vector<int> both(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    return a;
}

TEST_F(Hold, TheLinesADropWouldCompleteAreLitWhileThePieceIsHeldThere) {
    const BoardRows rowBut8 = {"", "", "", "", "", "", "", "", "", "22222222.2"};
    // The two top cells of column 7 are open, (7, 8) and (7, 9). The piece of type 10 covers its
    // target cell and the one above, so aimed at (7, 8) it fills both.
    const BoardRows column7But2 = {"", "", ".......2", ".......2", ".......2", ".......2",
                                   ".......2", ".......2", ".......2", ".......2"};
    const BoardRows rowAndColumnBut80 = {"........2", "........2", "........2", "........2", "........2",
                                         "........2", "........2", "........2", "........2", "22222222.2"};
    // Rows 0 and 1 are both open at column 3, so the same upright piece aimed at (3, 0) completes
    // two lines at once.
    const BoardRows twoRowsBut3 = {"", "", "", "", "", "", "", "", "222.222222", "222.222222"};
    struct Case {
        const char* name;
        BoardRows board;
        int type;
        int i, j;
        std::vector<int> lit;
    };
    // In the case that does not fit, type 2 is the 2 by 2 square. Aimed at (8, 0) it would cover
    // 80, 81, 90 and 91, and 90 is already filled, so nothing may light up even though the row's
    // gap is covered.
    const Case cases[] = {
        {"none", rowBut8, 3, 0, 5, {}},
        {"a row", rowBut8, 3, 8, 0, row(0)},
        {"where it does not fit, nothing", rowBut8, 2, 8, 0, {}},
        {"a column", column7But2, 10, 7, 8, column(7)},
        {"a row and a column", rowAndColumnBut80, 3, 8, 0, both(row(0), column(8))},
        {"two rows", twoRowsBut3, 10, 3, 0, both(row(0), row(1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(join({boardEntries(c.board), trayEntries({c.type, 0, 0}), integer("usaer_data_last_score", 1)}));
        const host::State before = state();
        game->down(before.traySlot(1)->position);
        game->move(before.cellCentre(c.i, c.j) - kLift);
        host::State s = state();
        EXPECT_EQ(s.highlight, c.lit);
        EXPECT_EQ(s.board, before.board) << "drawing only";
        // On none of these boards does a piece at (2, 9) complete a line, so anything still lit
        // would be left over from the earlier position.
        game->move(before.cellCentre(2, 9) - kLift);
        EXPECT_TRUE(state().highlight.empty()) << "gone when the piece moves off";
        // The piece goes back so that the lines are lit again before the release. Otherwise the
        // highlight would already be empty and the last check would prove nothing about the drop.
        game->move(before.cellCentre(c.i, c.j) - kLift);
        game->up(before.cellCentre(c.i, c.j) - kLift);
        EXPECT_TRUE(state().highlight.empty()) << "gone with the drop";
    }
}

}  // namespace
}  // namespace scenario

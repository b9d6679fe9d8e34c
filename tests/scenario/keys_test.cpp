// Playing without touching: keys and game-controller buttons take the same paths as touches, with
// the same drops, saves and sounds.
#include "scenario_game.h"

namespace scenario {
namespace {

using Strings = std::vector<std::string>;

// A cell is filled when i + j is even, so no row or column is full and a 3 by 3 square has no
// room. The single (type 3) still fits every gap. After it is dropped only the square (type 4) is
// left in the tray, so one move ends the game.
Entries checkerboard() {
    return join({boardEntries({".3.3.3.3.3", "3.3.3.3.3.", ".3.3.3.3.3", "3.3.3.3.3.", ".3.3.3.3.3",
                               "3.3.3.3.3.", ".3.3.3.3.3", "3.3.3.3.3.", ".3.3.3.3.3", "3.3.3.3.3."}),
                 trayEntries({3, 4, 0}), integer("usaer_data_last_score", 50), integer("user_data_best_score", 100)});
}

class Keys : public HarnessGameTest {
protected:
    // Names are passed on unchanged together with their source, so a keyboard name and a
    // controller name are told apart by KeySource and not by spelling.
    void key(const std::string& name) { game->key(engine::KeySource::Keyboard, name); }
    void pad(const std::string& name) { game->key(engine::KeySource::Pad, name); }
};

// One game runs through every stage, and each step relies on the state the one before it left:
// last move, game over, restart from the panel, putting a piece back, pausing, the sound switch,
// then a normal drop.
TEST_F(Keys, AWholeGameIsPlayedFromTheKeyboard) {
    start(checkerboard());
    // Reading the state also takes away the sounds gathered so far. Without this call the exact
    // comparison of sounds after the drop could include ones from the start.
    state();
    key("1");
    host::State s = state();
    EXPECT_EQ(s.selected, 1);
    EXPECT_EQ(s.traySlot(1)->position, s.cellCentre(4, 4)) << "picked onto the board";
    EXPECT_TRUE(s.previews.empty()) << "(4, 4) is filled";
    key("Right");
    s = state();
    EXPECT_EQ(s.traySlot(1)->position, s.cellCentre(5, 4));
    // Previews hold cell indices i * 10 + j, so cell (5, 4) is 54.
    EXPECT_EQ(s.previews, std::vector<int>{54});
    key("Return");
    s = state();
    EXPECT_EQ(s.cell(5, 4), 3);
    // The stored 50 plus one point for the single cell. Row 4 and column 5 still have gaps, so no
    // line points are added.
    EXPECT_EQ(s.scoreLabel, "51");
    EXPECT_EQ(s.sounds, Strings{"luowei.mp3"});
    EXPECT_EQ(storedBoard(s)[54], 3);
    EXPECT_TRUE(s.gameOver) << "the 3 by 3 square fits nowhere";

    key("1");
    key("Return");
    EXPECT_FALSE(state().selected.has_value()) << "nothing is picked once the game is over";
    // The game is over as soon as the single lands, but the panel that Return answers is shown
    // only after the closing effect. The Return above came too early to restart anything.
    game->wait(3.0);
    ASSERT_TRUE(state().over.shown);
    key("Return");
    s = state();
    EXPECT_FALSE(s.over.shown) << "the game-over panel's button";
    EXPECT_EQ(s.scoreLabel, "0");
    EXPECT_EQ(s.tray.size(), 3u);

    key("Tab");
    EXPECT_EQ(state().selected, 1);
    key("Tab");
    EXPECT_EQ(state().selected, 2);
    key("Escape");
    // The piece travels back to its place in the tray, so its position is compared only after a
    // short wait.
    game->wait(0.2);
    s = state();
    EXPECT_FALSE(s.selected.has_value());
    EXPECT_EQ(s.traySlot(2)->position, s.traySlot(2)->rest) << "put back";
    EXPECT_FALSE(s.pause.shown);

    key("Escape");
    EXPECT_TRUE(state().pause.shown) << "with nothing held Escape pauses";
    key("M");
    s = state();
    EXPECT_EQ(s.stored("user_data_sound_switch"), 0);
    EXPECT_TRUE(s.pause.soundOffVisible);
    key("M");
    EXPECT_EQ(state().stored("user_data_sound_switch"), 1);
    key("Escape");
    EXPECT_FALSE(state().pause.shown);
    key("P");
    EXPECT_TRUE(state().pause.shown);
    key("P");
    EXPECT_FALSE(state().pause.shown);

    key("3");
    for (const char* step : {"Down", "Down", "Down", "Down", "A", "A", "A", "A", "A", "A"}) key(step);
    s = state();
    ASSERT_EQ(s.selected, 3);
    ASSERT_FALSE(s.previews.empty());
    // The third piece comes from the deal, so its shape is not written into the test. The preview
    // tells which cells it will fill, and those are checked on the board and in the store.
    const std::vector<int> landing = s.previews;
    state();
    key("Space");
    s = state();
    for (const int cell : landing) EXPECT_NE(s.board[static_cast<std::size_t>(cell)], 0) << cell;
    EXPECT_EQ(s.sounds, Strings{"luowei.mp3"});
    EXPECT_NE(std::find(s.log.begin(), s.log.end(), "SAVE DATA!!!!!!!!!!!!"), s.log.end());
    for (const int cell : landing) EXPECT_NE(storedBoard(s)[static_cast<std::size_t>(cell)], 0) << cell;
}

TEST_F(Keys, AHeldPieceStaysWhollyOnTheBoardAndLightsTheLinesItWouldComplete) {
    // Row 0 lacks only column 0. Slot 1 holds a bar of five and slot 2 the single that can fill
    // the gap.
    start(join({boardEntries({"", "", "", "", "", "", "", "", "", ".222222222"}), trayEntries({7, 3, 0}),
                integer("usaer_data_last_score", 9)}));
    key("1");  // the bar of five
    // More presses than there are columns to cross: the bar's reference point is its middle cell,
    // so it stops at column 2 with its cells on columns 0 to 4.
    for (int k = 0; k < 8; ++k) key("Left");
    host::State s = state();
    EXPECT_EQ(s.traySlot(1)->position, s.cellCentre(2, 4)) << "its left end on column 0";
    key("2");  // the single, at the cell where the bar stood
    for (int k = 0; k < 8; ++k) key("Left");
    for (int k = 0; k < 8; ++k) key("Down");
    s = state();
    EXPECT_EQ(s.traySlot(2)->position, s.cellCentre(0, 0));
    // These are the indices i * 10 + 0 for i from 0 to 9, the whole of row 0 including the gap
    // under the held piece.
    EXPECT_EQ(s.highlight, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
    game->wait(0.2);
    EXPECT_EQ(state().traySlot(1)->position, state().traySlot(1)->rest) << "the bar went back";
}

// The same button depends on what is held: A picks or drops, and B puts a piece back, closes the
// pause overlay, or does nothing when neither applies.
TEST_F(Keys, AGameControllerPicksMovesDropsAndPauses) {
    start(join({boardEntries({"", "", "", "", "", "", "", "", "", "........2"}), trayEntries({3, 3, 3}),
                integer("usaer_data_last_score", 1)}));
    state();
    pad("a");
    EXPECT_EQ(state().selected, 1) << "with nothing held A picks";
    pad("rightshoulder");
    EXPECT_EQ(state().selected, 2);
    // From the starting cell (4, 4), two steps left and one up lead to (2, 5).
    pad("dpleft");
    pad("dpleft");
    pad("dpup");
    pad("a");
    host::State s = state();
    EXPECT_EQ(s.cell(2, 5), 3);
    EXPECT_EQ(s.scoreLabel, "2");
    EXPECT_EQ(s.sounds, Strings{"luowei.mp3"});
    pad("a");
    pad("b");
    s = state();
    EXPECT_FALSE(s.selected.has_value());
    EXPECT_FALSE(s.pause.shown) << "B only puts back";
    pad("b");
    EXPECT_FALSE(state().pause.shown);
    pad("start");
    EXPECT_TRUE(state().pause.shown);
    pad("b");
    EXPECT_FALSE(state().pause.shown);
}

// A touch on a tray piece takes over from the keys; keys do nothing to a piece a touch holds.
TEST_F(Keys, ATouchAndTheKeysNeverHoldTwoPieces) {
    start(join({boardEntries({"", "", "", "", "", "", "", "", "", "........2"}), trayEntries({3, 3, 3}),
                integer("usaer_data_last_score", 1)}));
    key("1");
    host::State s = state();
    // The touch lands on slot 3 while the keys hold slot 1, so slot 1 has to be released. It is
    // found at rest further down.
    game->down(s.traySlot(3)->position);
    EXPECT_EQ(state().selected, 3);
    key("2");
    key("Return");
    EXPECT_EQ(state().selected, 3);
    // A touched piece hangs 150 above the finger, so the finger goes 150 below the centre of (6,
    // 6) for the piece to land there.
    game->move(s.cellCentre(6, 6) - engine::Vec2(0, 150));
    game->up(s.cellCentre(6, 6) - engine::Vec2(0, 150));
    game->wait(0.2);
    s = state();
    EXPECT_EQ(s.cell(6, 6), 3);
    EXPECT_EQ(s.traySlot(1)->position, s.traySlot(1)->rest);
    EXPECT_EQ(s.scoreLabel, "2");
}

}  // namespace
}  // namespace scenario

// A drop, in the game's order: score, sound, deal, save, clearing, game-over test; then the line
// callbacks at 1.1 s and the line points at 2.0 s.
#include "scenario_game.h"

namespace scenario {
namespace {

constexpr int kFramesToLineEnd = 66;   // 1.1 s
constexpr int kFramesToPoints = 120;   // 2.0 s

// Row 0 full but for column 9; the tray holds one single cell in the middle slot.
Entries almostFullRow() {
    return join({boardEntries({"..........", "..........", "..........", "..........", "..........",
                               "..........", "..........", "..........", "..........", "222222222."}),
                 trayEntries({0, 3, 0}), integer("usaer_data_last_score", 7),
                 integer("user_data_best_score", 100)});
}

int count(const std::vector<std::string>& lines, std::string_view line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

class Drop : public HarnessGameTest {};

TEST_F(Drop, PlacesScoresPlaysDealsAndSavesAtOnceBeforeTheLineClears) {
    start(almostFullRow());
    host::State before = state();
    ASSERT_EQ(trayTypes(before), (std::array<int, 3>{0, 3, 0}));
    EXPECT_EQ(before.scoreLabel, "7");

    dropSlot(2, 9, 0);
    const host::State s = state();
    EXPECT_EQ(s.cell(9, 0), 3);
    EXPECT_EQ(s.scoreLabel, "8");
    EXPECT_EQ(s.sounds, (std::vector<std::string>{"luowei.mp3", "ele.mp3"}));
    // The tray was empty after the drop, so a new one was dealt before the save stored it.
    ASSERT_EQ(s.tray.size(), 3u);
    EXPECT_EQ(storedTray(s), trayTypes(s));
    EXPECT_EQ(s.stored("usaer_data_score"), 8);
    // The save stores the move as it stands once its row has cleared and its pop-up has paid.
    EXPECT_EQ(s.stored("usaer_data_last_score"), 18);
    EXPECT_EQ(storedBoard(s)[90], 0);
    EXPECT_EQ(count(s.log, "SAVE DATA!!!!!!!!!!!!"), 1);
    EXPECT_FALSE(s.gameOver);
    ASSERT_EQ(s.popups.size(), 1u);
    EXPECT_EQ(s.popups[0].text, "/10");
}

TEST_F(Drop, TheFullLineGoesAt1_1SecondsAndItsPointsArriveAt2Seconds) {
    start(almostFullRow());
    dropSlot(2, 9, 0);
    state();

    game->frames(kFramesToLineEnd - 1);
    host::State s = state();
    for (int i = 0; i < 10; ++i) EXPECT_NE(s.cell(i, 0), 0) << i;
    EXPECT_EQ(count(s.log, "SAVE DATA!!!!!!!!!!!!"), 0);

    game->frames(1);
    s = state();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(s.cell(i, 0), 0) << i;
        EXPECT_EQ(storedBoard(s)[static_cast<std::size_t>(i * 10)], 0) << i;
    }
    EXPECT_EQ(count(s.log, "SAVE DATA!!!!!!!!!!!!"), 1);
    EXPECT_EQ(s.scoreLabel, "8");

    game->frames(kFramesToPoints - kFramesToLineEnd - 1);
    s = state();
    EXPECT_EQ(s.scoreLabel, "8");
    EXPECT_EQ(s.popups.size(), 1u);

    game->frames(1);
    s = state();
    EXPECT_EQ(s.scoreLabel, "18");
    EXPECT_EQ(s.stored("usaer_data_score"), 18);
    EXPECT_EQ(s.stored("usaer_data_last_score"), 18);  // saved at 1.1 s with the points on their way
    EXPECT_TRUE(s.popups.empty());
}

TEST_F(Drop, ADropThatDoesNotFitChangesNothingAndTheBarGoesBackSmaller) {
    // Columns 4 and 5 full but for the top: nothing lands across them, the vertical bar returns
    // to scale 0.35.
    start(join({boardEntries({"..........", "....22....", "....22....", "....22....", "....22....",
                              "....22....", "....22....", "....22....", "....22....", "....22...."}),
                trayEntries({6, 7, 0}), integer("usaer_data_last_score", 3)}));
    const host::State before = state();
    dropSlot(2, 4, 5);  // the bar of five over the full columns
    dropSlot(1, 4, 5);  // the vertical bar onto a full column
    game->wait(0.2);    // each glides back to its slot
    const host::State s = state();
    EXPECT_EQ(s.board, before.board);
    EXPECT_EQ(s.scoreLabel, "3");
    EXPECT_TRUE(s.sounds.empty());
    EXPECT_EQ(storedBoard(s), storedBoard(before));
    for (const auto& piece : s.tray) {
        EXPECT_EQ(piece.position, piece.rest) << piece.slot;
        EXPECT_FLOAT_EQ(piece.scale, piece.type == 6 ? 0.35f : 0.45f) << piece.slot;
    }
    EXPECT_FALSE(s.selected.has_value());
}

TEST_F(Drop, PreviewsFollowTheHeldPieceAndVanishOverAFilledCell) {
    start(join({boardEntries({"..........", "..........", "..........", "..........", "..........",
                              "..........", "..........", "..........", "..........", "2........."}),
                trayEntries({0, 2, 0})}));
    const host::State s0 = state();
    const auto piece = s0.traySlot(2);
    ASSERT_TRUE(piece.has_value());
    game->down(piece->position);
    game->move(s0.cellCentre(3, 3) - engine::Vec2(0, 150));
    EXPECT_EQ(state().previews, (std::vector<int>{33, 34, 43, 44}));  // the 2 by 2 square
    EXPECT_EQ(state().selected, 2);
    game->move(s0.cellCentre(0, 0) - engine::Vec2(0, 150));  // over the filled corner
    EXPECT_TRUE(state().previews.empty());
    game->up(s0.cellCentre(0, 0) - engine::Vec2(0, 150));
    EXPECT_EQ(state().cell(1, 1), 0);
}

}  // namespace
}  // namespace scenario

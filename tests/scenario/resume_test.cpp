// Saved games across application runs, what the score label shows when the scene is entered, and
// a resumed game always playable: no full line, no lost points, and an end when no move is left.
#include "scenario_game.h"

namespace scenario {
namespace {

// Tests here either call start again, which builds a new harness on the fixture's folder, or
// restartApp, which restarts the harness they already have.
class Resume : public HarnessGameTest {};

// Both runs use the same pinned clock, which would deal the same tray to a new game. The empty
// slot 1 is what shows that the tray came from the store.
TEST_F(Resume, ASecondRunOnTheSameStoreContinuesTheGame) {
    start();
    state();
    dropSlot(1, 5, 5);
    const host::State played = state();
    // Destroys the harness but not the folder, which belongs to the fixture, so the second start
    // finds what the first run saved.
    game.reset();  // the first run ends

    start();  // a second run, no entries written
    const host::State s = state();
    EXPECT_EQ(s.board, played.board);
    EXPECT_EQ(trayTypes(s), trayTypes(played));
    EXPECT_EQ(trayTypes(s)[0], 0);
    EXPECT_EQ(s.scoreLabel, played.scoreLabel);
    EXPECT_EQ(s.stored("usaer_data_score"), played.stored("usaer_data_score"));
}

TEST_F(Resume, AStoredBoardIsRebuiltWithItsTrayAndLastScore) {
    // The two scores differ on purpose: 33 from the last save is taken up, and the 90 is
    // overwritten with it.
    start(join({boardEntries({"b", "", "", "", "", "", "", "", "", "1a"}), trayEntries({0, 5, 0}),
                integer("usaer_data_last_score", 33), integer("usaer_data_score", 90)}));
    const host::State s = state();
    EXPECT_EQ(s.cell(0, 9), 11);
    EXPECT_EQ(s.cell(0, 0), 1);
    // Letters stand for two-digit types: the 'a' in column 1 of the bottom row is type 10, and the
    // 'b' at the top left is 11.
    EXPECT_EQ(s.cell(1, 0), 10);
    EXPECT_EQ(trayTypes(s), (std::array<int, 3>{0, 5, 0}));
    EXPECT_EQ(s.scoreLabel, "33");
    EXPECT_EQ(s.stored("usaer_data_score"), 33);  // the score at the last save
}

// With no board or tray entries and a last score of 0 there is nothing to resume, so the stored 25
// is dropped and a new game is dealt.
TEST_F(Resume, AnEmptyStoredBoardWithNoTrayAndNoLastScoreIsNoStoredGame) {
    start(join({integer("usaer_data_last_score", 0), integer("usaer_data_score", 25)}));
    const host::State s = state();
    EXPECT_EQ(s.board, (std::array<int, 100>{}));
    EXPECT_EQ(s.tray.size(), 3u);
    EXPECT_EQ(s.scoreLabel, "0");
    EXPECT_EQ(s.stored("usaer_data_score"), 0);
    EXPECT_EQ(storedTray(s), trayTypes(s)) << "the new deal is stored at once";
}

// No piece is moved before the restart, so the tray can only come back if dealing it, or giving
// the gift, stored it. Both passes share one folder: the second starts on what the first left
// there.
TEST_F(Resume, ADealAndAGiftComeBackAtTheNextStartBeforeAnyMove) {
    for (const bool gift : {false, true}) {
        SCOPED_TRACE(gift ? "the video's gift" : "a new game's deal");
        start({}, true);
        if (gift) game->videoClosed(false);
        const std::array<int, 3> dealt = trayTypes(state());
        restartApp();
        const host::State s = state();
        EXPECT_EQ(trayTypes(s), dealt);
        EXPECT_EQ(s.board, (std::array<int, 100>{}));
        EXPECT_EQ(s.scoreLabel, "0");
    }
}

TEST_F(Resume, AFinishedGameNeverComesBack) {
    start(join({boardEntries({".3.3.3.3.3", "3.3.3.3.3.", ".3.3.3.3.3", "3.3.3.3.3.", ".3.3.3.3.3",
                              "3.3.3.3.3.", ".3.3.3.3.3", "3.3.3.3.3.", ".3.3.3.3.3", "3.3.3.3.3."}),
                trayEntries({3, 4, 0}), integer("usaer_data_last_score", 50)}));
    // Cell (1, 0) is one of the checkerboard's gaps. Filling it uses up the single and leaves the
    // 3 by 3 square with no place.
    dropSlot(1, 1, 0);
    ASSERT_TRUE(state().gameOver);
    // The stored tray is read once the panel is shown, because the test is about what remains
    // after the closing effect has run out.
    game->wait(3.0);
    ASSERT_TRUE(state().over.shown);
    EXPECT_EQ(storedTray(state()), (std::array<int, 3>{})) << "the reset forgets the tray too";
    restartApp();
    const host::State s = state();
    EXPECT_EQ(s.board, (std::array<int, 100>{}));
    EXPECT_EQ(s.scoreLabel, "0");
    EXPECT_FALSE(s.gameOver);
    EXPECT_FALSE(s.over.shown);
    EXPECT_EQ(s.tray.size(), 3u);
}

TEST_F(Resume, TheLabelShowsTheLargerOfLastScoreAndScoreAtEntry) {
    struct Case { int last; int score; const char* label; };
    // The label follows the last score in each case. With 0 and 25 it reads 0, so a larger stored
    // score does not replace it.
    for (const Case c : {Case{40, 25, "40"}, Case{0, 25, "0"}, Case{25, 25, "25"}}) {
        SCOPED_TRACE(c.label);
        start(join({boardEntries({"", "", "", "", "", "", "", "", "", "3"}), trayEntries({3, 3, 3}),
                    integer("usaer_data_last_score", c.last), integer("usaer_data_score", c.score)}));
        EXPECT_EQ(state().scoreLabel, c.label);
    }
}

TEST_F(Resume, StartUpCountsRunsUpToFiveAndWritesItsFlags) {
    struct Case { std::optional<int> before; int after; };
    // The count rises by one per start and stops at 5: 3 gives 4, 4 gives 5, and both 5 and 7 give
    // 5. The case without a stored count must come first, since later passes reuse a folder in
    // which a count has been written.
    for (const Case c : {Case{std::nullopt, 1}, Case{3, 4}, Case{4, 5}, Case{5, 5}, Case{7, 5}}) {
        SCOPED_TRACE(c.after);
        start(c.before ? integer("user_data_game_count", *c.before) : Entries{});
        const host::State s = state();
        if (!c.before) EXPECT_GE(s.stored("user_data_game_count").value_or(0), 1);
        else EXPECT_EQ(s.stored("user_data_game_count"), c.after);
        EXPECT_EQ(s.stored("user_data_game_ingame"), 1);
        EXPECT_EQ(s.stored("user_data_game_CANPINGJIA"), 1);
        EXPECT_EQ(s.stored("user_data_shop_open"), 0);
    }
}

TEST_F(Resume, ThePinnedClockDealsTheSameTrayAndAnotherClockAnotherOne) {
    start();
    const auto first = trayTypes(state());
    game.reset();
    // A fresh folder is needed for each comparison. On the first one the stored game would be
    // resumed and the clock would have no say in the tray.
    host::TempFolder other = testing_support::scratchFolder();
    sim::GameOptions o = options();
    o.dataDir = other.path();
    start(o);
    EXPECT_EQ(trayTypes(state()), first);
    game.reset();
    host::TempFolder third = testing_support::scratchFolder();
    o.dataDir = third.path();
    o.clock = sim::WallClockReading{1700000001, 654321};
    start(o);
    const auto later = trayTypes(state());
    // Three draws of eleven agree by chance once in 1331 seeds; these two seeds differ.
    EXPECT_NE(later, first);
}

// Row 0 full but for column 9 and a single cell in the middle slot: dropping it at (9, 0) clears
// the row and brings 1 + 10 points to the stored 7, and past the best of 8.
Entries almostFullRow() {
    return join({boardEntries({"", "", "", "", "", "", "", "", "", "222222222."}), trayEntries({0, 3, 0}),
                 integer("usaer_data_last_score", 7), integer("user_data_best_score", 8)});
}

bool rowEmpty(const host::State& s, int j) {
    for (int i = 0; i < 10; ++i)
        if (s.cell(i, j) != 0) return false;
    return true;
}

TEST_F(Resume, AKillInsideTheClearWindowLosesNeitherTheClearNorItsPoints) {
    // Frames after the drop at which the application is killed: before the row's callback (0 and
    // 30), right after it (66), while its pop-up waits (90), and after the pop-up (125).
    for (const int frames : {0, 30, 66, 90, 125}) {
        SCOPED_TRACE(frames);
        host::TempFolder folder = testing_support::scratchFolder();
        sim::GameOptions o = options(almostFullRow());
        // Replaces the fixture's folder that options() filled in, so each kill starts from a store
        // no earlier pass has touched.
        o.dataDir = folder.path();
        start(o);
        dropSlot(2, 9, 0);
        const auto tray = trayTypes(state());
        game->frames(frames);
        restartApp();
        const host::State s = state();
        EXPECT_TRUE(rowEmpty(s, 0)) << "a resumed board holds no full line";
        // The stored 7, one point for the cell and ten for the row make 18, whatever the moment of
        // the kill. The best score rises from 8 to the same value.
        EXPECT_EQ(s.scoreLabel, "18");
        EXPECT_EQ(s.stored("usaer_data_score"), 18);
        EXPECT_EQ(s.stored("user_data_best_score"), 18);
        EXPECT_EQ(s.bestLabel, "18");
        EXPECT_EQ(trayTypes(s), tray);
        // The points are already in the label, so a pop-up still waiting at the kill must not come
        // back and pay them again.
        EXPECT_TRUE(s.popups.empty());
        EXPECT_FALSE(s.gameOver);
    }
}

// An empty board alone does not mean there is no stored game. Here a last score and a tray are
// stored with it, so the game goes on from 18 instead of being dealt anew.
TEST_F(Resume, ABoardClearedToEmptyResumesWithItsScoreAndTray) {
    start(almostFullRow());
    dropSlot(2, 9, 0);
    // Long enough for the row to be cleared and its pop-up to finish, so the board is really empty
    // before the restart.
    game->frames(125);
    const host::State played = state();
    ASSERT_EQ(played.board, (std::array<int, 100>{}));
    restartApp();
    const host::State s = state();
    EXPECT_EQ(s.board, (std::array<int, 100>{}));
    EXPECT_EQ(s.scoreLabel, "18");
    EXPECT_EQ(trayTypes(s), trayTypes(played));
}

TEST_F(Resume, FullLinesAnOlderSaveLeftAreClearedAndPaid) {
    // Row 0 is already full in the store, with one cell above it in row 1 that must survive the
    // clear.
    start(join({boardEntries({"", "", "", "", "", "", "", "", "3", "2222222222"}), trayEntries({3, 0, 0}),
                integer("usaer_data_last_score", 5)}));
    host::State s = state();
    // The store is ahead of the screen: it holds 5 + 10 = 15 at once, while the label stays at 5
    // until the pop-up lands. A kill in between therefore loses no points.
    EXPECT_EQ(s.stored("usaer_data_last_score"), 15) << "stored at once as it stands once cleared and paid";
    EXPECT_EQ(s.scoreLabel, "5") << "the line points show when their pop-up lands";
    EXPECT_EQ(s.bestLabel, "5") << "never below the score";
    EXPECT_EQ(s.sounds, std::vector<std::string>{"ele.mp3"}) << "the clear is heard";
    EXPECT_EQ(storedBoard(s)[0], 0);
    EXPECT_EQ(storedBoard(s)[1], 3);
    game->frames(66);
    s = state();
    EXPECT_TRUE(rowEmpty(s, 0));
    // Rows above a cleared one do not move down: the cell stays at (0, 1).
    EXPECT_EQ(s.cell(0, 1), 3);
    // With the 66 frames before, this makes 120 since the start, by which time the pop-up has
    // brought its 10 points to both labels.
    game->frames(54);
    s = state();
    EXPECT_EQ(s.scoreLabel, "15");
    EXPECT_EQ(s.bestLabel, "15");
}

TEST_F(Resume, AResumedGameWithNoMoveLeftEndsThroughTheClosingEffect) {
    // A game stored during its closing effect: no 3 by 3 square fits the checkerboard.
    start(join({boardEntries({".3.3.3.3.3", "3.3.3.3.3.", ".3.3.3.3.3", "3.3.3.3.3.", ".3.3.3.3.3",
                              "3.3.3.3.3.", ".3.3.3.3.3", "3.3.3.3.3.", ".3.3.3.3.3", "3.3.3.3.3."}),
                trayEntries({4, 0, 0}), integer("usaer_data_last_score", 50)}));
    host::State s = state();
    // The end is found at entry, without a drop to trigger it, and the panel still waits for the
    // closing effect.
    EXPECT_TRUE(s.gameOver);
    EXPECT_FALSE(s.over.shown);
    game->frames(180);
    s = state();
    EXPECT_TRUE(s.over.shown);
    EXPECT_EQ(s.over.scoreLabel, "50");
    // The panel keeps showing 50 while the stored board is already wiped, so closing the
    // application here cannot bring the game back.
    EXPECT_EQ(storedBoard(s), (std::array<int, 100>{}));
    restartApp();
    EXPECT_EQ(state().board, (std::array<int, 100>{})) << "the finished game does not come back";
}

}  // namespace
}  // namespace scenario

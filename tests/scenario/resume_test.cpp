// Saved games across application runs, and what the score label shows when the scene is entered.
#include "scenario_game.h"

namespace scenario {
namespace {

class Resume : public GameTest {};

TEST_F(Resume, ASecondRunOnTheSameStoreContinuesTheGame) {
    start();
    state();
    dropSlot(1, 5, 5);
    const sim::State played = state();
    game.reset();  // the first run ends

    start();  // a second run, no entries written
    const sim::State s = state();
    EXPECT_EQ(s.board, played.board);
    EXPECT_EQ(trayTypes(s), trayTypes(played));
    EXPECT_EQ(trayTypes(s)[0], 0);
    EXPECT_EQ(s.scoreLabel, played.scoreLabel);
    EXPECT_EQ(s.stored("usaer_data_score"), played.stored("usaer_data_score"));
}

TEST_F(Resume, AStoredBoardIsRebuiltWithItsTrayAndLastScore) {
    start(join({boardEntries({"b", "", "", "", "", "", "", "", "", "1a"}), trayEntries({0, 5, 0}),
                integer("usaer_data_last_score", 33), integer("usaer_data_score", 90)}));
    const sim::State s = state();
    EXPECT_EQ(s.cell(0, 9), 11);
    EXPECT_EQ(s.cell(0, 0), 1);
    EXPECT_EQ(s.cell(1, 0), 10);
    EXPECT_EQ(trayTypes(s), (std::array<int, 3>{0, 5, 0}));
    EXPECT_EQ(s.scoreLabel, "33");
    EXPECT_EQ(s.stored("usaer_data_score"), 33);  // the score at the last save
}

TEST_F(Resume, AnEmptyStoredBoardIsNoStoredGame) {
    start(join({trayEntries({5, 5, 5}), integer("usaer_data_last_score", 0), integer("usaer_data_score", 25)}));
    const sim::State s = state();
    EXPECT_EQ(s.board, (std::array<int, 100>{}));
    EXPECT_EQ(s.tray.size(), 3u);
    EXPECT_EQ(s.scoreLabel, "0");
    EXPECT_EQ(s.stored("usaer_data_score"), 0);
}

TEST_F(Resume, TheLabelShowsTheLargerOfLastScoreAndScoreAtEntry) {
    struct Case { int last; int score; const char* label; };
    for (const Case c : {Case{40, 25, "40"}, Case{0, 25, "0"}, Case{25, 25, "25"}}) {
        SCOPED_TRACE(c.label);
        start(join({boardEntries({"", "", "", "", "", "", "", "", "", "3"}), trayEntries({3, 3, 3}),
                    integer("usaer_data_last_score", c.last), integer("usaer_data_score", c.score)}));
        EXPECT_EQ(state().scoreLabel, c.label);
    }
}

TEST_F(Resume, StartUpCountsRunsUpToFiveAndWritesItsFlags) {
    struct Case { std::optional<int> before; int after; };
    for (const Case c : {Case{std::nullopt, 1}, Case{3, 4}, Case{4, 5}, Case{5, 5}, Case{7, 5}}) {
        SCOPED_TRACE(c.after);
        start(c.before ? integer("user_data_game_count", *c.before) : Entries{});
        const sim::State s = state();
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
    sim::TempFolder other;
    sim::GameOptions o = options();
    o.dataDir = other.path();
    start(o);
    EXPECT_EQ(trayTypes(state()), first);
    game.reset();
    sim::TempFolder third;
    o.dataDir = third.path();
    o.clock = sim::WallClockReading{1700000001, 654321};
    start(o);
    const auto later = trayTypes(state());
    // Three draws of eleven agree by chance once in 1331 seeds; these two seeds differ.
    EXPECT_NE(later, first);
}

}  // namespace
}  // namespace scenario

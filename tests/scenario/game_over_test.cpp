// The end of a game: the test after the drop, the effect, the overlay 3.0 s later with its sounds
// and new-best mark, the stored game forgotten, and a new game from the overlay's button.
#include "scenario_game.h"

namespace scenario {
namespace {

constexpr int kFramesToOverlay = 180;  // 3.0 s

// A checkerboard: no 3 by 3 square fits anywhere and no line is full; single cells fit.
Entries checkerboard(int best) {
    return join({boardEntries({".3.3.3.3.3", "3.3.3.3.3.", ".3.3.3.3.3", "3.3.3.3.3.", ".3.3.3.3.3",
                               "3.3.3.3.3.", ".3.3.3.3.3", "3.3.3.3.3.", ".3.3.3.3.3", "3.3.3.3.3."}),
                 trayEntries({3, 4, 0}), integer("usaer_data_last_score", 50),
                 integer("user_data_best_score", best)});
}

class GameOver : public HarnessGameTest {
protected:
    void endTheGame(int best) {
        start(checkerboard(best));
        state();
        dropSlot(1, 1, 0);
    }
};

TEST_F(GameOver, TheTestAfterTheDropEndsTheGameAndStopsTakingDrags) {
    endTheGame(100);
    host::State s = state();
    EXPECT_TRUE(s.gameOver);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "无处安放3"), 1);
    EXPECT_EQ(s.sounds, (std::vector<std::string>{"luowei.mp3"}));
    const auto square = s.traySlot(2);
    ASSERT_TRUE(square.has_value());
    game->down(square->position);
    EXPECT_FALSE(state().selected.has_value());
    game->up(square->position);
}

TEST_F(GameOver, TheOverlayComesThreeSecondsLaterAndTheStoredGameIsForgotten) {
    endTheGame(100);
    state();
    game->frames(kFramesToOverlay - 1);
    host::State s = state();
    EXPECT_FALSE(s.over.shown);
    EXPECT_NE(storedBoard(s), (std::array<int, 100>{}));  // still stored during the effect

    game->frames(1);
    s = state();
    EXPECT_TRUE(s.over.shown);
    EXPECT_EQ(s.over.scoreLabel, "51");
    EXPECT_EQ(s.over.bestLabel, "100");
    EXPECT_FALSE(s.over.newMark);
    EXPECT_EQ(s.sounds, (std::vector<std::string>{"over1.mp3", "over1.mp3"}));
    EXPECT_EQ(s.host, (std::vector<std::string>{"showInterAd"}));
    EXPECT_EQ(storedBoard(s), (std::array<int, 100>{}));
    EXPECT_EQ(s.stored("usaer_data_last_score"), 0);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "RESET DATA!!!!!!!!!!!!"), 1);
}

// The game ends at 51: above a best of 20 or 50 it is a new best; a tie with 51 is not.
TEST_F(GameOver, TheNewBestMarkComesOnlyWhenTheScorePassesTheOldBest) {
    struct Case { int best; bool mark; const char* bestLabel; };
    for (const Case c : {Case{20, true, "51"}, Case{50, true, "51"}, Case{51, false, "51"}, Case{52, false, "52"}}) {
        SCOPED_TRACE(c.best);
        endTheGame(c.best);
        game->frames(kFramesToOverlay);
        const host::State s = state();
        ASSERT_TRUE(s.over.shown);
        EXPECT_EQ(s.over.newMark, c.mark);
        EXPECT_EQ(s.over.bestLabel, c.bestLabel);
        const std::vector<std::string> withMark = {"luowei.mp3", "new_score.mp3", "over1.mp3", "over1.mp3"};
        const std::vector<std::string> without = {"luowei.mp3", "over1.mp3", "over1.mp3"};
        EXPECT_EQ(s.sounds, c.mark ? withMark : without);
    }
}

TEST_F(GameOver, TheOverlayTakesEveryTouchAndItsButtonStartsANewGame) {
    endTheGame(100);
    game->frames(kFramesToOverlay);
    host::State s = state();
    press(s.buttons.pause);
    EXPECT_FALSE(state().pause.shown);

    press(s.buttons.overRestart);
    s = state();
    EXPECT_FALSE(s.over.shown);
    EXPECT_FALSE(s.gameOver);
    EXPECT_EQ(s.board, (std::array<int, 100>{}));
    EXPECT_EQ(s.scoreLabel, "0");
    EXPECT_EQ(s.tray.size(), 3u);
    EXPECT_EQ(s.sounds, (std::vector<std::string>{"btn.mp3"}));
    EXPECT_EQ(s.host, (std::vector<std::string>{"showInterAd"}));
    EXPECT_EQ(s.stored("usaer_data_score"), 0);

    dropSlot(1, 5, 5);  // the new game takes drags
    EXPECT_NE(state().board, (std::array<int, 100>{}));
}

}  // namespace
}  // namespace scenario

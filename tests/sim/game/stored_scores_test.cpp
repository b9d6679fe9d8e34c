// Stored scores laid out with --set entries that the game itself never writes: a negative score
// was damaged outside the game. It reads as 0 with one warning, the 0 is what the store then holds,
// and the game goes on from there.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "scenario_game.h"

namespace scenario {
namespace {

class StoredScores : public HarnessGameTest {
protected:
    // Starts on `sets`; the warning lines the start wrote to stderr.
    std::vector<std::string> startWarnings(const Entries& sets) {
        testing::internal::CaptureStderr();
        start(sets);
        std::istringstream err(testing::internal::GetCapturedStderr());
        std::vector<std::string> lines;
        for (std::string line; std::getline(err, line);) {
            if (line.rfind("WARNING", 0) == 0) lines.push_back(line);
        }
        return lines;
    }
};

std::string warning(const std::string& key, int value) {
    return "WARNING gridz: stored score " + key + " holds " + std::to_string(value) + ", not a score: read as 0";
}

TEST_F(StoredScores, ANegativeStoredScoreReadsAsZeroWithOneWarning) {
    const Entries aGame = join({boardEntries({"", "", "", "", "", "", "", "", "", "3"}), trayEntries({3, 0, 0})});
    const struct {
        const char* name;
        Entries sets;
        std::vector<std::string> warnings;
    } cases[] = {
        {"every score negative, a game stored",
         join({aGame, integer("usaer_data_last_score", INT_MIN), integer("usaer_data_score", -7),
               integer("user_data_best_score", -5)}),
         {warning("usaer_data_last_score", INT_MIN), warning("user_data_best_score", -5)}},
        {"the best negative, no game stored", integer("user_data_best_score", -1),
         {warning("user_data_best_score", -1)}},
        {"the last score negative, no board: no stored game", integer("usaer_data_last_score", -40),
         {warning("usaer_data_last_score", -40)}},
        {"the current score negative, no game stored: a new game sets it before any read",
         integer("usaer_data_score", INT_MIN), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.reset();  // each case on a store of its own
        data = testing_support::scratchFolder();
        EXPECT_EQ(startWarnings(c.sets), c.warnings);
        const host::State s = state();
        EXPECT_EQ(s.scoreLabel, "0");
        EXPECT_EQ(s.bestLabel, "0");
        for (const char* key : {"usaer_data_last_score", "usaer_data_score", "user_data_best_score"}) {
            EXPECT_EQ(s.stored(key).value_or(0), 0) << key;
        }
    }
}

TEST_F(StoredScores, AGameResumedFromDamagedScoresCountsFromZero) {
    start(join({boardEntries({"", "", "", "", "", "", "", "", "", "3"}), trayEntries({3, 0, 0}),
                integer("usaer_data_last_score", -2), integer("user_data_best_score", INT_MIN)}));
    EXPECT_EQ(state().cell(0, 0), 3);  // the stored board is kept
    dropSlot(1, 5, 5);
    game->wait(1);
    host::State s = state();
    EXPECT_EQ(s.scoreLabel, "1");
    EXPECT_EQ(s.bestLabel, "1");
    EXPECT_EQ(s.stored("user_data_best_score"), 1);
    press(s.buttons.pause);
    EXPECT_EQ(state().pause.scoreLabel, "1");

    testing::internal::CaptureStderr();
    restartApp();  // the next start finds sound scores and says nothing
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(state().scoreLabel, "1");
}

}  // namespace
}  // namespace scenario

// Background and foreground: the frame loop stops, nothing advances, and play resumes as it was.
#include "scenario_game.h"

namespace scenario {
namespace {

class Lifecycle : public HarnessGameTest {};

TEST_F(Lifecycle, NothingAdvancesInTheBackground) {
    start(join({boardEntries({"", "", "", "", "", "", "", "", "", "222222222"}), trayEntries({0, 3, 0})}));
    dropSlot(2, 9, 0);
    const host::State dropped = state();
    game->background();
    game->wait(5);
    host::State s = state();
    EXPECT_DOUBLE_EQ(s.time, dropped.time);
    EXPECT_EQ(s.board, dropped.board);
    EXPECT_EQ(s.popups.size(), 1u);

    game->foreground();
    game->wait(2);
    s = state();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s.cell(i, 0), 0) << i;
    EXPECT_EQ(s.scoreLabel, "11");
}

}  // namespace
}  // namespace scenario

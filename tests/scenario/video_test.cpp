// The rewarded video: the button, the host calls, and the gift of three single cells, saved as
// soon as it is dealt.
#include "scenario_game.h"

namespace scenario {
namespace {

using Strings = std::vector<std::string>;

// None of the tray types is 3, so a gift of three singles is always told apart from the stored
// tray.
Entries storedGame() {
    return join({boardEntries({"", "", "", "", "", "", "", "", "", "2"}), trayEntries({4, 6, 7}),
                 integer("usaer_data_last_score", 5)});
}

class Video : public HarnessGameTest {};

TEST_F(Video, TheHostIsAskedOnceAtStartAndThePanelFollowsItsAnswer) {
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        start(storedGame(), ready);
        const host::State s = state();
        EXPECT_EQ(s.videoPanel, ready);
        // The state lists the host calls made since the previous one was read. This is the first
        // read after the start, so the count covers the whole start-up.
        EXPECT_EQ(std::count(s.host.begin(), s.host.end(), "hasVideoAd"), 1);
    }
}

TEST_F(Video, TheButtonPlaysTheVideoMarksItAndHidesThePanel) {
    start(storedGame(), true);
    // Takes away the question asked at the start. The "hasVideoAd" expected below therefore
    // belongs to the press, which asks again before it plays.
    state();
    press(state().buttons.video);
    const host::State s = state();
    EXPECT_EQ(s.host, (Strings{"hasVideoAd", "playVideoAd"}));
    EXPECT_EQ(s.stored("user_data_video_type"), 1);
    EXPECT_FALSE(s.videoPanel);
}

TEST_F(Video, TheHiddenPanelComesBackOnADragOnceAVideoIsReady) {
    start(storedGame(), true);
    state();
    press(state().buttons.video);
    // With no video ready, the drag that follows asks in vain and the panel stays hidden. Only the
    // drag after setVideo(true) brings it back.
    game->setVideo(false);
    dropSlot(3, 5, 5);
    EXPECT_FALSE(state().videoPanel);
    game->setVideo(true);
    // Row 2 keeps the square clear of the bar of five just dropped in row 5.
    dropSlot(1, 5, 2);
    EXPECT_TRUE(state().videoPanel);
}

TEST_F(Video, TheGiftReplacesTheTrayAndIsSavedAtOnce) {
    start(storedGame(), true);
    const host::State before = state();
    game->videoClosed(false);
    host::State s = state();
    EXPECT_EQ(trayTypes(s), (std::array<int, 3>{3, 3, 3}));
    EXPECT_EQ(s.board, before.board);
    EXPECT_EQ(s.scoreLabel, before.scoreLabel);
    EXPECT_EQ(storedTray(s), (std::array<int, 3>{3, 3, 3}));
    // Compared with the store before the gift, to show that saving the new tray leaves the stored
    // cells as they were.
    EXPECT_EQ(storedBoard(s), storedBoard(before)) << "the save changes only the tray";
    const engine::Vec2 centre = s.traySlot(2)->rest;
    // The three singles rest 200 apart around slot 2, which serves as the centre.
    EXPECT_EQ(s.traySlot(1)->rest, centre - engine::Vec2(200, 0));
    EXPECT_EQ(s.traySlot(3)->rest, centre + engine::Vec2(200, 0));

    // A gift piece is used like a dealt one: its slot becomes 0 in the store, and the other two
    // stay.
    dropSlot(2, 5, 5);
    EXPECT_EQ(storedTray(state()), (std::array<int, 3>{3, 0, 3}));
}

TEST_F(Video, AGameResumedBeforeTheNextDropKeepsTheGift) {
    start(storedGame(), true);
    game->videoClosed(false);
    ASSERT_EQ(trayTypes(state()), (std::array<int, 3>{3, 3, 3}));
    // No piece has been dropped since the gift, so only the save made with the gift itself can
    // bring it back.
    restartApp();
    EXPECT_EQ(trayTypes(state()), (std::array<int, 3>{3, 3, 3}));
}

// No video can be started once no piece fits: its gift would only sit under the game-over panel.
TEST_F(Video, TheButtonIsGoneFromTheEndOfAGameUntilTheNextOne) {
    start(join({boardEntries({".3.3.3.3.3", "3.3.3.3.3.", ".3.3.3.3.3", "3.3.3.3.3.", ".3.3.3.3.3",
                              "3.3.3.3.3.", ".3.3.3.3.3", "3.3.3.3.3.", ".3.3.3.3.3", "3.3.3.3.3."}),
                trayEntries({3, 4, 0}), integer("usaer_data_last_score", 50)}),
          true);
    host::State s = state();
    ASSERT_TRUE(s.videoPanel);
    // The position is kept while the panel is still visible, so that the same spot can be pressed
    // after the panel has gone.
    const auto button = s.buttons.video;
    // Fills the gap at (1, 0) with the single. The remaining 3 by 3 square fits nowhere, which
    // ends the game.
    dropSlot(1, 1, 0);
    s = state();
    ASSERT_TRUE(s.gameOver);
    EXPECT_FALSE(s.videoPanel);
    press(button);
    s = state();
    EXPECT_EQ(std::count(s.host.begin(), s.host.end(), "playVideoAd"), 0);
    // The mark is set when a video is played, so together with the missing host call it shows that
    // the press had no effect.
    EXPECT_NE(s.stored("user_data_video_type"), 1);
    game->wait(3.0);
    s = state();
    ASSERT_TRUE(s.over.shown);
    EXPECT_FALSE(s.videoPanel);
    press(s.buttons.overRestart);
    dropSlot(1, 5, 5);  // the first drag of the new game asks the host again
    EXPECT_TRUE(state().videoPanel);
}

// A gift from another thread is held until a frame runs. Reading the state does not run one, so
// the old tray 4, 6, 7 is still seen first.
TEST_F(Video, AGiftFromAnotherThreadArrivesAtTheNextFrame) {
    start(storedGame(), true);
    game->videoClosed(true);
    EXPECT_EQ(trayTypes(state()), (std::array<int, 3>{4, 6, 7}));
    game->frames(1);
    EXPECT_EQ(trayTypes(state()), (std::array<int, 3>{3, 3, 3}));
    // Two closings before the same frame still leave one full tray of singles.
    game->videoClosed(true);
    game->videoClosed(true);
    game->frames(1);
    EXPECT_EQ(trayTypes(state()), (std::array<int, 3>{3, 3, 3}));
}

}  // namespace
}  // namespace scenario

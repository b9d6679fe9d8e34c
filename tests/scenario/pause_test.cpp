// The pause overlay: it takes every touch while shown; resume and restart each ask for their
// interstitials; the sound switch through its two buttons, remembered by the next run.
#include "scenario_game.h"

namespace scenario {
namespace {

using Strings = std::vector<std::string>;

class Pause : public HarnessGameTest {
protected:
    // Presses the pause button; the state after it, with the click's sound and interstitial.
    host::State pause() {
        press(state().buttons.pause);
        host::State s = state();
        EXPECT_TRUE(s.pause.shown);
        return s;
    }
};

TEST_F(Pause, ThePauseButtonShowsTheOverlayWithTheStoredScore) {
    start(join({boardEntries({"", "", "", "", "", "", "", "", "", "3"}), trayEntries({3, 3, 3}),
                integer("usaer_data_last_score", 12)}));
    state();
    press(state().buttons.pause);
    const host::State s = state();
    EXPECT_TRUE(s.pause.shown);
    EXPECT_EQ(s.pause.scoreLabel, "12");
    EXPECT_EQ(s.host, Strings{"showInterAd"});
    EXPECT_EQ(s.sounds, Strings{"btn.mp3"});
}

TEST_F(Pause, WhileShownNoTouchReachesTheBoardTrayOrTopBar) {
    start();
    const host::State before = state();
    pause();
    dropSlot(1, 5, 5);
    press(before.buttons.pause);
    press(before.buttons.video);
    const host::State s = state();
    EXPECT_EQ(s.board, before.board);
    EXPECT_EQ(trayTypes(s), trayTypes(before));
    EXPECT_FALSE(s.selected.has_value());
    EXPECT_TRUE(s.pause.shown);
    EXPECT_TRUE(s.sounds.empty());
    EXPECT_TRUE(s.host.empty());
}

TEST_F(Pause, ResumeHidesItAndPlayGoesOn) {
    start();
    state();
    const host::State paused = pause();
    press(paused.buttons.resume);
    host::State s = state();
    EXPECT_FALSE(s.pause.shown);
    // One interstitial for the pause click and one for the resume press.
    EXPECT_EQ(paused.host, Strings{"showInterAd"});
    EXPECT_EQ(s.host, Strings{"showInterAd"});
    EXPECT_EQ(s.sounds, Strings{"btn.mp3"});
    dropSlot(1, 5, 5);
    EXPECT_NE(state().board, (std::array<int, 100>{}));
}

TEST_F(Pause, RestartStartsANewGameAndHidesTheOverlay) {
    start(join({boardEntries({"", "", "", "", "", "", "", "", "", "3333"}), trayEntries({3, 0, 0}),
                integer("usaer_data_last_score", 30), integer("user_data_best_score", 30)}));
    state();
    const host::State paused = pause();
    press(paused.buttons.pauseRestart);
    const host::State s = state();
    EXPECT_FALSE(s.pause.shown);
    EXPECT_EQ(s.board, (std::array<int, 100>{}));
    EXPECT_EQ(storedBoard(s), (std::array<int, 100>{}));
    EXPECT_EQ(s.scoreLabel, "0");
    EXPECT_EQ(s.bestLabel, "30");
    EXPECT_EQ(s.tray.size(), 3u);
    EXPECT_EQ(paused.host, Strings{"showInterAd"});
    EXPECT_EQ(s.host, Strings{"showInterAd"});
}

TEST_F(Pause, TheSoundButtonsSwitchAndTheChoiceOutlivesTheRun) {
    start();
    state();
    host::State s = pause();
    EXPECT_TRUE(s.pause.soundOnVisible);
    EXPECT_FALSE(s.pause.soundOffVisible);

    press(s.buttons.soundOn);  // the sound is on: its press still plays, then turns it off
    s = state();
    EXPECT_EQ(s.sounds, Strings{"btn.mp3"});
    EXPECT_EQ(s.stored("user_data_sound_switch"), 0);
    EXPECT_FALSE(s.pause.soundOnVisible);
    EXPECT_TRUE(s.pause.soundOffVisible);

    press(s.buttons.soundOff);  // off: no button sound, then on again
    s = state();
    EXPECT_TRUE(s.sounds.empty());
    EXPECT_EQ(s.stored("user_data_sound_switch"), 1);
    EXPECT_TRUE(s.pause.soundOnVisible);

    press(s.buttons.soundOn);
    press(state().buttons.resume);
    s = state();
    EXPECT_TRUE(s.sounds.empty());

    restartApp();
    state();
    dropSlot(1, 5, 5);
    s = state();
    EXPECT_NE(s.board, (std::array<int, 100>{}));
    EXPECT_TRUE(s.sounds.empty());
    press(s.buttons.pause);
    s = state();
    EXPECT_TRUE(s.pause.soundOffVisible);
    EXPECT_FALSE(s.pause.soundOnVisible);
}

}  // namespace
}  // namespace scenario

// A frame wider than it is tall: the hidden overlays, parked off screen for a portrait frame, are
// neither drawn nor touched where they would stand.
#include "scenario_game.h"

#include "pavoGameScene.h"
#include "pavoOverLayer.h"
#include "pavoPauseLayer.h"

namespace scenario {
namespace {

class WideFrame : public HarnessGameTest {};

TEST_F(WideFrame, HiddenOverlaysAreNeitherDrawnNorTouched) {
    sim::GameOptions o = options(join({boardEntries({"", "", "", "", "", "", "", "", "", "3"}), trayEntries({3, 3, 3}),
                                       integer("usaer_data_last_score", 4)}));
    o.frameWidth = 2000;
    o.frameHeight = 750;
    start(o);
    const host::State before = state();
    const pavoGameScene* scene = game->gameScene();
    EXPECT_FALSE(scene->getPauseLayer()->isVisible());
    EXPECT_FALSE(scene->getOverLayer()->isVisible());
    // Where the hidden buttons stand: on screen at this frame shape.
    for (const auto& button : {before.buttons.pauseRestart, before.buttons.soundOn, before.buttons.overRestart}) {
        ASSERT_TRUE(button.has_value());
        EXPECT_GT(button->x, 0.0f);
        game->tap(*button);
    }
    const host::State s = state();
    EXPECT_TRUE(s.sounds.empty());
    EXPECT_TRUE(s.host.empty());
    EXPECT_EQ(s.board, before.board) << "no restart";
    EXPECT_EQ(s.scoreLabel, "4");
    EXPECT_TRUE(s.pause.soundOnVisible) << "the sound is still on";
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "RESET DATA!!!!!!!!!!!!"), 0);

    press(s.buttons.pause);
    EXPECT_TRUE(scene->getPauseLayer()->isVisible()) << "shown, the overlay is drawn";
    press(state().buttons.resume);
    EXPECT_FALSE(scene->getPauseLayer()->isVisible());
}

}  // namespace
}  // namespace scenario

// The pause and game-over overlays: showing, hiding, their buttons and the touches they take.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render.h"
#include "game_fixture.h"
#include "host/game_resources.h"
#include "pavoOverLayer.h"
#include "pavoPauseLayer.h"
#include "pavoSoundMgr.h"
#include "pavoUserData.h"
#include "engine/stage.h"

namespace {

// Drives the pause and game-over overlays of a running game through real touches and through enter
// and exit. Showing an overlay moves it to the origin and gives it a mask; hiding it moves it off
// to the left and drops the mask. Buttons act when the touch begins, and their effects are read
// from the stored user data, the recorded sounds and the recorded host calls. Those recordings
// pile up, so tests empty them just before the step they check.
class OverlayTest : public InProcessGameTest {
protected:
    // Finds the button's centre in its own coordinates and converts it to world space, so it works
    // wherever the overlay has put the button. With release false the touch stays down, and the
    // caller must end it.
    static void press(engine::ImageButton* button, bool release = true) {
        const engine::Vec2 centre = button->convertToWorldSpace(
            {button->getContentSize().width * 0.5f, button->getContentSize().height * 0.5f});
        engine::Stage::get().touch(engine::TouchPhase::Began, centre);
        if (release) engine::Stage::get().touch(engine::TouchPhase::Ended, centre);
    }
    static float windowHeight() { return engine::Stage::get().getWinSize().height; }
};

TEST_F(OverlayTest, EnterAndExitMoveTheOverlaysAndTheMask) {
    pavoGameScene* scene = startGame();
    pavoPauseLayer* pause = scene->getPauseLayer();
    pavoOverLayer* over = scene->getOverLayer();
    // The hidden position lies on the x axis but takes its distance from the window's height.
    EXPECT_EQ(pause->getPosition(), engine::Vec2(-windowHeight(), 0));
    EXPECT_EQ(over->getPosition(), engine::Vec2(-windowHeight(), 0));
    EXPECT_EQ(pause->getMaskLayer(), nullptr);
    pause->enter();
    over->enter();
    EXPECT_EQ(pause->getPosition(), engine::Vec2(0, 0));
    EXPECT_TRUE(over->isEnter());
    ASSERT_NE(over->getMaskLayer(), nullptr);
    EXPECT_EQ(over->getMaskLayer()->getOpacity(), 150);
    EXPECT_EQ(over->getMaskLayer()->getLocalZOrder(), -1);
    EXPECT_EQ(over->getMaskLayer()->getContentSize(), engine::Stage::get().getVisibleSize());
    pause->exit();
    over->exit();
    EXPECT_FALSE(over->isEnter());
    EXPECT_EQ(pause->getPositionX(), -windowHeight());
    // Hiding discards the mask instead of keeping it for the next time, so getMaskLayer is null
    // whenever the overlay is hidden.
    EXPECT_EQ(pause->getMaskLayer(), nullptr);
    EXPECT_EQ(over->getMaskLayer(), nullptr);
}

TEST_F(OverlayTest, AShownOverlayTakesEveryTouchFromTheBoard) {
    storeCells({{9, 9, 2}});
    storeTray(TETRIS_SINGLE, 0, 0);
    pavoGameScene* scene = startGame();
    scene->getPauseLayer()->enter();
    engine::Stage::get().touch(engine::TouchPhase::Began, traySlot(1)->getPosition());
    EXPECT_EQ(layer()->getSelected(), nullptr);
    // Ends the swallowed touch before the overlay goes, so the next Began at the same point is a
    // new touch.
    engine::Stage::get().touch(engine::TouchPhase::Ended, traySlot(1)->getPosition());
    scene->getPauseLayer()->exit();
    engine::Stage::get().touch(engine::TouchPhase::Began, traySlot(1)->getPosition());
    EXPECT_NE(layer()->getSelected(), nullptr) << "hidden again, the board takes touches";
}

TEST_F(OverlayTest, PauseButtonsActWhenPressed) {
    pavoGameScene* scene = startGame();
    pavoPauseLayer* pause = scene->getPauseLayer();
    pavoUserData::setScore(17);
    pause->enter();
    EXPECT_EQ(pause->getScoreLabel()->getString(), "17");
    EXPECT_TRUE(pause->getMusicOnButton()->isVisible());
    EXPECT_FALSE(pause->getMusicOffButton()->isVisible());
    played();

    // The touch is held so that the pressed scale can be seen; the switch has changed already,
    // before any release.
    press(pause->getMusicOnButton(), false);
    EXPECT_FLOAT_EQ(pause->getMusicOnButton()->getScale(), 0.8f);
    EXPECT_EQ(played(), std::vector<std::string>{"btn.mp3"}) << "played before the sound goes off";
    EXPECT_FALSE(pavoUserData::getSoundSwitch());
    EXPECT_TRUE(pause->getMusicOffButton()->isVisible());
    EXPECT_FALSE(pause->getMusicOnButton()->isVisible());
    // The finger lifts away from the button, and the scale must still return to 1.
    engine::Stage::get().touch(engine::TouchPhase::Ended, {0, 0});
    EXPECT_FLOAT_EQ(pause->getMusicOnButton()->getScale(), 1.0f);

    press(pause->getMusicOffButton());
    EXPECT_TRUE(played().empty()) << "the switch is still off when the button sound is asked for";
    EXPECT_TRUE(pavoUserData::getSoundSwitch());

    hostCalls.clear();
    press(pause->getResumeButton());
    EXPECT_FALSE(pause->isShown());
    EXPECT_EQ(hostCalls, std::vector<std::string>{"showInterAd"});
}

TEST_F(OverlayTest, RestartFromEitherOverlayStartsANewGameAndHidesIt) {
    for (const bool fromPause : {true, false}) {
        SCOPED_TRACE(fromPause ? "pause" : "over");
        SetUp();
        storeCells({{4, 4, 2}});
        storeTray(TETRIS_SINGLE, 0, 0);
        // The resumed game takes this as its score, so the zero checked after the restart is a
        // real change from 30.
        pavoUserData::setLastScore(30);
        pavoGameScene* scene = startGame();
        hostCalls.clear();
        if (fromPause) {
            scene->getPauseLayer()->enter();
            press(scene->getPauseLayer()->getRestartButton());
            EXPECT_FALSE(scene->getPauseLayer()->isShown());
        } else {
            scene->getOverLayer()->enter();
            // Entering this overlay may call the host itself; clearing again leaves only the calls
            // of the restart button.
            hostCalls.clear();
            press(scene->getOverLayer()->getRestartButton());
            EXPECT_FALSE(scene->getOverLayer()->isEnter());
        }
        EXPECT_EQ(layer()->getBoardValue(4, 4), 0);
        EXPECT_EQ(pavoUserData::getSocre(), 0);
        EXPECT_EQ(scene->getScoreLabel()->getString(), "0");
        // One piece was stored, so three in the tray show that the restart dealt anew.
        EXPECT_EQ(layer()->getTrayList().size(), 3u);
        EXPECT_EQ(hostCalls, std::vector<std::string>{"showInterAd"});
        TearDown();
    }
}

// The best follows the score during play; the mark compares with the best as the game began.
TEST_F(OverlayTest, TheNewBestMarkShowsOnlyWhenTheScorePassedTheBestTheGameBeganWith) {
    struct Case {
        int score, bestBefore;
        bool mark;
    };
    // A tie earns no mark, as 50 against 50 and 0 against 0 show, while 60 against a best of 0
    // does.
    for (const Case c : {Case{51, 50, true}, Case{50, 50, false}, Case{0, 0, false}, Case{40, 50, false},
                         Case{60, 0, true}}) {
        SCOPED_TRACE(::testing::Message() << c.score << "/" << c.bestBefore);
        SetUp();
        // Must be stored before the game starts, because the best the mark is measured against is
        // taken then.
        pavoUserData::setBestScore(c.bestBefore);
        pavoGameScene* scene = startGame();
        // This raises the best too: with 51 against 50 the best label reads 51 afterwards, so
        // comparing with the current best would only find a tie.
        scene->onScoreChange(c.score);
        pavoOverLayer* over = scene->getOverLayer();
        played();
        over->enter();
        EXPECT_EQ(over->getNewSprite()->isVisible(), c.mark);
        EXPECT_EQ(std::ranges::count(played(), "new_score.mp3"), c.mark ? 1 : 0);
        EXPECT_EQ(over->getScoreLabel()->getString(), std::to_string(c.score));
        EXPECT_EQ(over->getBestScoreLabel()->getString(), std::to_string(std::max(c.score, c.bestBefore)));
        TearDown();
    }
}

// Whether a quad the running scene draws with the image `file` reaches the visible area (the
// renderers leave out quads wholly outside it, so such an image is never uploaded).
bool onScreen(const std::string& file) {
    engine::Stage& stage = engine::Stage::get();
    // Quads are matched by the texture's address, so this relies on the cache handing out the same
    // object that the scene draws with.
    const engine::Texture* texture = stage.textures().get(file).get();
    const engine::Vec2 low = stage.getVisibleOrigin();
    const engine::Vec2 high{low.x + stage.getVisibleSize().width, low.y + stage.getVisibleSize().height};
    return std::ranges::any_of(stage.buildDrawList(), [&](const engine::Quad& quad) {
        if (quad.texture != texture) return false;
        const float w = quad.size.width, h = quad.size.height;
        // All four corners are transformed, because a rotated or mirrored quad may have its
        // extremes at any of them.
        const engine::Vec2 corners[] = {quad.transform.apply({0, 0}), quad.transform.apply({w, 0}),
                                        quad.transform.apply({0, h}), quad.transform.apply({w, h})};
        const auto x = std::ranges::minmax(corners, {}, &engine::Vec2::x);
        const auto y = std::ranges::minmax(corners, {}, &engine::Vec2::y);
        // Overlap must be strict: a quad spanning x from -200 to 0 beside an area starting at 0
        // only touches the edge and counts as off screen. For a turned quad this tests the box
        // around it, which can report a near miss as visible but never misses a visible one.
        return x.max.x > low.x && x.min.x < high.x && y.max.y > low.y && y.min.y < high.y;
    });
}

// A page uploads the overlays' images after the first frame: a launch's first frame, fresh or
// resumed, has none on screen, and each shows once its overlay does.
TEST_F(OverlayTest, ALaunchsFirstFrameDrawsNoOverlayImageOnScreen) {
    for (const bool resumed : {false, true}) {
        SCOPED_TRACE(resumed ? "a resumed game" : "a fresh game");
        SetUp();
        // Eight cells in row 0 are enough for the launch to find a stored game.
        if (resumed) storeRow(0, {0, 1});
        ASSERT_TRUE(launchInView({1170, 2532}));
        advanceFrames(1);
        pavoGameScene* scene = adoptRunningGame();
        ASSERT_NE(scene, nullptr);
        for (const std::string& file : host::overlayImages()) EXPECT_FALSE(onScreen(file)) << file;
        scene->getPauseLayer()->enter();
        // The positive checks prove that onScreen can find these images at all; without them a
        // lookup that never matched would pass the loop above.
        EXPECT_TRUE(onScreen("bg_pause.png"));
        scene->getPauseLayer()->exit();
        scene->getOverLayer()->enter();
        EXPECT_TRUE(onScreen("bg_over.png"));
        TearDown();
    }
}

}  // namespace

// The pause and game-over overlays: showing, hiding, their buttons and the touches they take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "pavoOverLayer.h"
#include "pavoPauseLayer.h"
#include "pavoSoundMgr.h"
#include "pavoUserData.h"
#include "engine/stage.h"

namespace {

class OverlayTest : public InProcessGameTest {
protected:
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

    press(pause->getMusicOnButton(), false);
    EXPECT_FLOAT_EQ(pause->getMusicOnButton()->getScale(), 0.8f);
    EXPECT_EQ(played(), std::vector<std::string>{"btn.mp3"}) << "played before the sound goes off";
    EXPECT_FALSE(pavoUserData::getSoundSwitch());
    EXPECT_TRUE(pause->getMusicOffButton()->isVisible());
    EXPECT_FALSE(pause->getMusicOnButton()->isVisible());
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
        pavoUserData::setLastScore(30);
        pavoGameScene* scene = startGame();
        hostCalls.clear();
        if (fromPause) {
            scene->getPauseLayer()->enter();
            press(scene->getPauseLayer()->getRestartButton());
            EXPECT_FALSE(scene->getPauseLayer()->isShown());
        } else {
            scene->getOverLayer()->enter();
            hostCalls.clear();
            press(scene->getOverLayer()->getRestartButton());
            EXPECT_FALSE(scene->getOverLayer()->isEnter());
        }
        EXPECT_EQ(layer()->getBoardValue(4, 4), 0);
        EXPECT_EQ(pavoUserData::getSocre(), 0);
        EXPECT_EQ(scene->getScoreLabel()->getString(), "0");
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
    for (const Case c : {Case{51, 50, true}, Case{50, 50, false}, Case{0, 0, false}, Case{40, 50, false},
                         Case{60, 0, true}}) {
        SCOPED_TRACE(::testing::Message() << c.score << "/" << c.bestBefore);
        SetUp();
        pavoUserData::setBestScore(c.bestBefore);
        pavoGameScene* scene = startGame();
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

}  // namespace

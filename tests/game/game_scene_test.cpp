// The score display, the best score and the way to the game-over overlay.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "pavoOverLayer.h"
#include "pavoPauseLayer.h"
#include "pavoUserData.h"
#include "engine/stage.h"

namespace {

// Checks what surrounds the board: score and best score, the order of the layers, the pause
// overlay and the way into the game-over overlay. Scores live in the store, and the scene shows
// them in its labels on entering and on a score change, so tests set the store and read the
// labels. Sounds are recorded and played() empties the record, so tests call it just before the
// step they measure. The game-over effect lasts 3 s on the virtual clock and ends by opening the
// overlay and resetting the stored game.
class GameSceneTest : public InProcessGameTest {};

TEST_F(GameSceneTest, ScoreChangesRaiseTheBestOnlyWhenPassed) {
    struct Case {
        int score, best, points;
        int newScore, newBest;
    };
    const std::vector<Case> cases = {
        {90, 100, 10, 100, 100},  // equal is not passed
        {90, 100, 11, 101, 101},
        {90, 100, 0, 90, 100},
        {0, 0, 0, 0, 0},
        {INT_MAX - 5, 100, 10, INT_MAX, INT_MAX},  // held at the top instead of wrapping
        {INT_MAX, INT_MAX, 120, INT_MAX, INT_MAX},
        {-5, -7, 3, 3, 3},  // negative stored scores are damaged: read as 0
    };
    pavoGameScene* scene = startGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.score << " best " << c.best << " + " << c.points);
        // The cases share one scene; setting both stored scores is enough to prepare it, because
        // onScoreChange() starts from the stored values.
        pavoUserData::setScore(c.score);
        pavoUserData::setBestScore(c.best);
        scene->onScoreChange(c.points);
        EXPECT_EQ(pavoUserData::getSocre(), c.newScore);
        EXPECT_EQ(pavoUserData::getBestScore(), c.newBest);
        EXPECT_EQ(scene->getScoreLabel()->getString(), std::to_string(c.newScore));
        EXPECT_EQ(scene->getBestScoreLabel()->getString(), std::to_string(c.newBest));
    }
    // INT_MIN + 1 - 10 does not fit in an int, and signed overflow is undefined, so the sum has to
    // be clamped.
    EXPECT_EQ(pavoGameScene::addScore(INT_MIN + 1, -10), INT_MIN);  // held at the bottom too
}

TEST_F(GameSceneTest, EnteringTheSceneShowsTheLargerOfLastAndCurrentScore) {
    struct Case {
        int last, score;
        const char* shown;
    };
    for (const Case c : {Case{40, 25, "40"}, Case{0, 25, "25"}, Case{30, 30, "30"}}) {
        SCOPED_TRACE(c.shown);
        SetUp();
        pavoUserData::setBestScore(77);
        // Built by hand instead of with startGame(), which would run the scene at once: the scores
        // must be set after the layers are created and before the scene is entered, when the label
        // takes the larger one.
        engine::Scene* scene = pavoGameScene::createScene();
        auto* game = dynamic_cast<pavoGameScene*>(scene->getChildren().front());
        pavoUserData::setLastScore(c.last);  // after the board layer has set the score
        pavoUserData::setScore(c.score);
        engine::Stage::get().runWithScene(scene);
        EXPECT_EQ(game->getScoreLabel()->getString(), c.shown);
        EXPECT_EQ(game->getBestScoreLabel()->getString(), "77");
        TearDown();
    }
}

TEST_F(GameSceneTest, GotoOverShowsTheOverlayAndPlaysTheSoundOnce) {
    pavoGameScene* scene = startGame();
    ASSERT_FALSE(scene->getOverLayer()->isEnter());
    played();
    scene->gotoOver();
    // The second call finds the overlay open and must add nothing: one sound, one music stop, one
    // interstitial.
    scene->gotoOver();
    EXPECT_TRUE(scene->getOverLayer()->isEnter());
    const std::vector<std::string> sounds = played();
    EXPECT_EQ(std::ranges::count(sounds, "over1.mp3"), 1);
    EXPECT_EQ(audio().musicStops(), 1);
    EXPECT_EQ(std::ranges::count(hostCalls, "showInterAd"), 1);
}

TEST_F(GameSceneTest, LayersStackInOrderAndOverlaysStartHidden) {
    pavoGameScene* scene = startGame();
    EXPECT_EQ(scene->getTetrisLayer()->getLocalZOrder(), 2);
    EXPECT_EQ(scene->getPauseLayer()->getLocalZOrder(), 4);
    EXPECT_EQ(scene->getOverLayer()->getLocalZOrder(), 5);
    EXPECT_EQ(scene->getTetrisLayer()->getParent(), scene);
    EXPECT_FALSE(scene->getPauseLayer()->isShown());
    EXPECT_FALSE(scene->getOverLayer()->isEnter());
}

TEST_F(GameSceneTest, ThePauseButtonOpensThePauseOverlayAndAsksForAnInterstitial) {
    pavoGameScene* scene = startGame();
    played();
    // The middle of the button in its own coordinates, converted to the stage's, which touches
    // use.
    const engine::Vec2 button = scene->getPauseButton()->convertToWorldSpace(
        {scene->getPauseButton()->getContentSize().width * 0.5f, scene->getPauseButton()->getContentSize().height * 0.5f});
    engine::Stage::get().touch(engine::TouchPhase::Began, button);
    engine::Stage::get().touch(engine::TouchPhase::Ended, button);
    EXPECT_TRUE(scene->getPauseLayer()->isShown());
    EXPECT_EQ(std::ranges::count(hostCalls, "showInterAd"), 1);
    EXPECT_EQ(played(), std::vector<std::string>{"btn.mp3"});
}

TEST_F(GameSceneTest, TheGameOverEffectEndsInTheOverlayAndForgetsTheStoredGame) {
    storeGameOneMoveFromTheEnd();
    pavoGameScene* scene = startGame();
    dropSlot(1, 0, 0);
    ASSERT_TRUE(layer()->getGameOverFlag());
    played();
    // 2.9 s is 174 frames, just before the effect's end at 3 s; the 6 frames advanced further down
    // carry the clock across it.
    advance(2.9);
    EXPECT_FALSE(scene->getOverLayer()->isEnter());
    EXPECT_TRUE(layer()->continueGame()) << "the stored game stays until the effect ends";
    advance(0.1);
    EXPECT_TRUE(scene->getOverLayer()->isEnter());
    EXPECT_FALSE(layer()->continueGame());
    EXPECT_EQ(std::ranges::count(played(), "over1.mp3"), 2);
}

TEST_F(GameSceneTest, ARestartDuringTheGameOverEffectEndsIt) {
    storeGameOneMoveFromTheEnd();
    pavoGameScene* scene = startGame();
    dropSlot(1, 0, 0);
    advance(1.0);
    layer()->restart();
    EXPECT_FALSE(layer()->getGameOverFlag());
    dropSlot(1, 5, 5);  // the new game's first move, saved
    played();
    // With the 1 s before the restart this reaches 3.5 s after the old game ended, past the moment
    // its effect would have opened the overlay.
    advance(2.5);
    EXPECT_FALSE(scene->getOverLayer()->isEnter()) << "no game-over overlay over the new game";
    EXPECT_TRUE(layer()->continueGame()) << "the new game's saved board is kept";
    EXPECT_EQ(countLog("RESET DATA!!!!!!!!!!!!"), 1) << "only the restart's";
    EXPECT_EQ(std::ranges::count(played(), "over1.mp3"), 0);
}

}  // namespace

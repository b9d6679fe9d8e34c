// The rewarded-video button above the board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "pavoUserData.h"

namespace {

class VideoButtonTest : public InProcessGameTest {
protected:
    // The button's centre is worked out in its own coordinates and converted, because the stage
    // takes touches in world coordinates. Press and release at the same point make a click without
    // a drag.
    static void click(engine::ImageButton* button) {
        const engine::Vec2 centre = button->convertToWorldSpace(
            {button->getContentSize().width * 0.5f, button->getContentSize().height * 0.5f});
        engine::Stage::get().touch(engine::TouchPhase::Began, centre);
        engine::Stage::get().touch(engine::TouchPhase::Ended, centre);
    }
};

TEST_F(VideoButtonTest, ThePanelShowsWhenTheHostHasAVideo) {
    for (const bool ready : {false, true}) {
        SCOPED_TRACE(ready);
        SetUp();
        // Set after SetUp and before startGame, because the panel's visibility is decided when the
        // game starts.
        videoReady = ready;
        startGame();
        EXPECT_EQ(layer()->getVideoPanel()->isVisible(), ready);
        EXPECT_EQ(layer()->getVideoPanel()->getAnchorPoint(), engine::Vec2(1.0f, 0.5f));
        // With the anchor at the middle of the right side, a position at the full window width
        // puts the panel flush with the screen edge.
        EXPECT_EQ(layer()->getVideoPanel()->getPositionX(), engine::Stage::get().getWinSize().width);
        TearDown();
    }
}

TEST_F(VideoButtonTest, AClickStartsTheVideoMarksItAndHidesThePanelUntilTheNextDragMove) {
    videoReady = true;
    storeCells({{9, 9, 2}});
    storeTray(TETRIS_SINGLE, 0, 0);
    startGame();
    // Calls made to the host during the start are dropped, so the list below holds only what the
    // click causes.
    hostCalls.clear();
    click(layer()->getVideoButton());
    // The click asks again whether a video is there before it plays one; the answer given at the
    // start is not relied on.
    EXPECT_EQ(hostCalls, (std::vector<std::string>{"hasVideoAd", "playVideoAd"}));
    EXPECT_EQ(engine::Stage::get().settings().getInteger("user_data_video_type", 0), 1);
    EXPECT_FALSE(layer()->getVideoPanel()->isVisible());

    engine::Stage::get().touch(engine::TouchPhase::Began, traySlot(1)->getPosition());
    EXPECT_FALSE(layer()->getVideoPanel()->isVisible()) << "a touch that only begins shows nothing";
    // A small move is enough: the panel returns as soon as the drag moves, while the host still
    // has a video.
    engine::Stage::get().touch(engine::TouchPhase::Moved, traySlot(1)->getPosition() + engine::Vec2(5, 5));
    EXPECT_TRUE(layer()->getVideoPanel()->isVisible());
}

TEST_F(VideoButtonTest, AClickWithNoVideoReadyDoesNothing) {
    videoReady = true;
    startGame();
    // The video goes away after the panel has been shown. The click then asks the host, starts
    // nothing and leaves the panel visible.
    videoReady = false;
    hostCalls.clear();
    click(layer()->getVideoButton());
    EXPECT_EQ(hostCalls, std::vector<std::string>{"hasVideoAd"});
    EXPECT_TRUE(layer()->getVideoPanel()->isVisible());
}

}  // namespace

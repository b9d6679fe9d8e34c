#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/actions.h"
#include "engine/stage_fixture.h"
#include "pixel_text.h"
#include "video_screen.h"

namespace gridz::desktop {
namespace {

using namespace std::chrono_literals;
using engine::TouchPhase;

constexpr auto kLength = 2s;
constexpr engine::Vec2 kBoard{375, 600};

// A running scene with one scene-graph touch listener standing in for the game's board layer.
class VideoScreenTest : public enginetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        auto view = std::make_unique<engine::View>("video screen test");
        view->setFrameSize(750, 1334);
        view->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::ShowAll);
        stage().setView(std::move(view));
        engine::Node* board = engine::Layer::create();
        scene->addChild(board, 5);
        engine::TouchListener* listener = engine::TouchListener::create();
        listener->onBegan = [this](const engine::Touch&) {
            game.push_back(TouchPhase::Began);
            return true;
        };
        listener->onEnded = [this](const engine::Touch&) { game.push_back(TouchPhase::Ended); };
        stage().events().addTouchListener(listener, board);
    }
    void tap() {
        stage().touch(TouchPhase::Began, kBoard);
        stage().touch(TouchPhase::Ended, kBoard);
    }
    // Pixels of the bar's fill in the current frame.
    long barPixels() {
        engine::SoftwareRenderer renderer;
        renderer.present(stage().buildDrawList(), *stage().getView());
        const engine::Framebuffer& frame = renderer.framebuffer();
        long count = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) count += frame.at(x, y) == kVideoBarColour;
        return count;
    }

    std::vector<TouchPhase> game;
};

TEST_F(VideoScreenTest, TheGameGetsNoTouchWhileThePanelShows) {
    VideoScreen panel(kLength);
    tap();
    panel.show();
    tap();
    tap();
    EXPECT_EQ(game, (std::vector{TouchPhase::Began, TouchPhase::Ended}));
    panel.hide();
    tap();
    EXPECT_EQ(game.size(), 4u) << "touches reach the game again once the panel is gone";
}

// The video starts from a button press; that press's release still reaches its button.
TEST_F(VideoScreenTest, ATouchBegunBeforeThePanelStillEndsInTheGame) {
    VideoScreen panel(kLength);
    stage().touch(TouchPhase::Began, kBoard);
    panel.show();
    stage().touch(TouchPhase::Ended, kBoard);
    EXPECT_EQ(game, (std::vector{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(VideoScreenTest, TheBarFillsOverTheVideosLength) {
    VideoScreen panel(kLength);
    panel.show();
    frames(1);
    const long start = barPixels();
    frames(59);  // one second of two
    const long half = barPixels();
    frames(70);
    const long full = barPixels();
    ASSERT_GT(full, 10000) << "the bar is drawn, over everything";
    EXPECT_LT(start, full / 50);
    EXPECT_NEAR(static_cast<double>(half) / full, 0.5, 0.03);
}

// The game under the panel stands still, as under a real video: its actions and timers wait
// and go on from where they were once the panel has gone.
TEST_F(VideoScreenTest, TheGameStandsStillWhileThePanelShows) {
    engine::Node* piece = engine::Node::create();
    scene->addChild(piece);
    piece->runAction(engine::MoveBy::create(1.0f, engine::Vec2(100, 0)));
    bool fired = false;
    piece->scheduleOnce([&fired](float) { fired = true; }, 0.5f, "effect end");
    frames(15);  // a quarter of a second
    const float before = piece->getPositionX();
    VideoScreen panel(kLength);
    panel.show();
    frames(120);
    EXPECT_FLOAT_EQ(piece->getPositionX(), before) << "the game's action waits under the video";
    EXPECT_FALSE(fired) << "the game's timer waits under the video";
    EXPECT_GT(barPixels(), 10000) << "the panel's own bar still fills";
    panel.hide();
    frames(20);
    EXPECT_TRUE(fired);
    EXPECT_GT(piece->getPositionX(), before);
}

TEST_F(VideoScreenTest, OnePanelAtATimeAndHidingLeavesTheSceneAsItWas) {
    const std::size_t children = scene->getChildren().size();
    {
        VideoScreen panel(kLength);
        panel.show();
        panel.show();
        EXPECT_EQ(scene->getChildren().size(), children + 1);
        EXPECT_EQ(scene->getChildren().back(), panel.node()) << "drawn over the game";
        panel.hide();
        panel.hide();
        EXPECT_FALSE(panel.isShown());
        EXPECT_EQ(scene->getChildren().size(), children);
        panel.show();
    }  // a panel still showing goes with its owner
    EXPECT_EQ(scene->getChildren().size(), children);
    tap();
    EXPECT_EQ(game.size(), 2u);
}

TEST(PixelText, CaptionsAreFiveBySevenCellsAndUnknownCharactersBlank) {
    const struct {
        const char* text;
        int pixel;
        int width, height, lit;
    } cases[] = {
        {"L", 1, 5, 7, 11},       // seven down, four along the foot
        {"l", 2, 10, 14, 44},     // lower case draws as upper case, each pixel 2 by 2
        {"LL", 1, 11, 7, 22},     // one blank column between letters
        {"L?", 1, 11, 7, 11},     // no glyph: a blank cell
        {"", 3, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const engine::Image image = renderPixelText(c.text, c.pixel, {1, 2, 3, 255});
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        int lit = 0;
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) lit += image.rgba[i] == 255;
        EXPECT_EQ(lit, c.lit);
    }
}

}  // namespace
}  // namespace gridz::desktop

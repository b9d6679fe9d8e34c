// From the native entry to the running game scene; device classes, design size and seeding.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "HelloWorld.h"
#include "game_fixture.h"
#include "native_entry.h"
#include "pavoGameUtil.h"
#include "pavoUserData.h"
#include "engine/stage.h"
#include "engine/view.h"

namespace {

using StartupTest = InProcessGameTest;

// The expected sizes scale the frame by the larger of 750/width and 1334/height, so neither side
// falls below the design area. For 1080x2340 the factors are 0.694 and 0.570; the first wins and
// gives 750x1625. For 1536x2048 the height wins with 0.651 and the width becomes 1000.5.
TEST_F(StartupTest, DesignSizeKeepsTheFrameProportionsAndCoversTheDesignArea) {
    struct Case {
        engine::Size frame;
        engine::Size design;
    };
    const std::vector<Case> cases = {
        {{750, 1334}, {750, 1334}},
        {{1080, 1920}, {750.375f, 1334}},
        {{1536, 2048}, {1000.5f, 1334}},
        {{1080, 2340}, {750, 1625}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frame.width << "x" << c.frame.height);
        const engine::Size design = AppDelegate::designSizeFor(c.frame);
        EXPECT_NEAR(design.width, c.design.width, 0.01);
        EXPECT_NEAR(design.height, c.design.height, 0.01);
    }
}

TEST_F(StartupTest, DeviceClassesByProportion) {
    struct Case {
        engine::Size visible;
        bool phone, pad;
    };
    // The classes depend on the long side divided by the short one, and between them lies a gap
    // that belongs to neither. A ratio of 1.49 is a pad, 1.50 and 1.51 are neither, and 1.52 is a
    // phone. The 1334x750 case shows that a phone lying on its side is still a phone.
    const std::vector<Case> cases = {
        {{750, 1334}, true, false},  {{1334, 750}, true, false},  {{1000.5f, 1334}, false, true},
        {{1000, 1500}, false, false}, {{1000, 1490}, false, true}, {{1000, 1510}, false, false},
        {{1000, 1520}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.visible.width << "x" << c.visible.height);
        EXPECT_EQ(pavoGameUtil::isPhoneSize(c.visible), c.phone);
        EXPECT_EQ(pavoGameUtil::isPadSize(c.visible), c.pad);
    }
}

TEST_F(StartupTest, TheBoardStandsHigherOnWiderScreens) {
    struct Case {
        engine::Size frame;
        float lift;
    };
    // The lift does not grow steadily with the width: a 3:2 frame, which is neither phone nor pad,
    // gets 18, while the wider 4:3 pad gets only 5.
    for (const Case c : {Case{{750, 1334}, 0.0f}, Case{{1000, 1500}, 18.0f}, Case{{1536, 2048}, 5.0f}}) {
        SCOPED_TRACE(c.lift);
        // Each round needs a game of its own, so SetUp and TearDown are called by hand. The test
        // framework calls them around the body as well, so both must stand being run twice in a
        // row.
        SetUp();
        auto view = std::make_unique<engine::View>("test");
        view->setFrameSize(c.frame.width, c.frame.height);
        const engine::Size design = AppDelegate::designSizeFor(c.frame);
        view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ShowAll);
        // The view has to be in place before startGame, because the layer takes the board position
        // from the visible size when it is built.
        engine::Stage::get().setView(std::move(view));
        startGame();
        const engine::Size visible = engine::Stage::get().getVisibleSize();
        EXPECT_EQ(layer()->getBgSprite()->getPosition(),
                  engine::Vec2(visible.width * 0.5f, visible.height * 0.5f + c.lift));
        TearDown();
    }
}

TEST_F(StartupTest, SeedsComeFromTheLow32BitsOfTheMicrosecondClock) {
    struct Case {
        long seconds, micros, seed;
    };
    // The seed is seconds * 1000000 + micros, cut to 32 bits and read as signed. One second and 5
    // microseconds give 1000005. In the last row the low 32 bits are 2147566528, which is above
    // the signed maximum, so 4294967296 is subtracted and the seed is -2147400768.
    const std::vector<Case> cases = {
        {0, 0, 0},
        {1, 5, 1000005},
        {1700000000, 123456, 404759104},
        {1766444887, 0, -2147400768},
    };
    for (const Case& c : cases) EXPECT_EQ(pavoGameUtil::seedFor(c.seconds, c.micros), c.seed) << c.seconds;
    EXPECT_NE(pavoGameUtil::seedFor(1700000000, 1), pavoGameUtil::seedFor(1700000000, 2));

    // A fixed clock makes initRandSeed repeatable; its time is the third row of the table, so the
    // expected seed is known.
    engine::Stage::get().setWallClock([](long& s, long& u) {
        s = 1700000000;
        u = 123456;
    });
    pavoGameUtil::initRandSeed();
    // The generator's seed cannot be read back, so the first draw is compared with the first draw
    // after seeding by hand. It has to be taken before srand48 overwrites the state.
    const long first = lrand48();
    srand48(404759104);
    EXPECT_EQ(first, lrand48());
}

TEST_F(StartupTest, TheNativeEntryLeadsToTheGameSceneOnTheFirstFrames) {
    // Emptied so that the list checked at the end holds only what the start itself adds, in its
    // search order.
    engine::Stage::get().resources().clearSearchPaths();
    gridz_native_init(nullptr, nullptr);
    ASSERT_TRUE(engine::Stage::get().launch());
    const engine::ContextAttributes attributes = engine::Stage::get().contextAttributes();
    EXPECT_EQ(attributes.depth, 24);
    EXPECT_EQ(attributes.stencil, 8);
    ASSERT_NE(engine::Stage::get().getView(), nullptr);
    EXPECT_EQ(engine::Stage::get().getView()->getDesignResolutionSize(), engine::Size(750, 1334));
    EXPECT_FLOAT_EQ(engine::Stage::get().getView()->getFrameZoomFactor(), 0.7f);
    EXPECT_DOUBLE_EQ(engine::Stage::get().getFrameInterval(), 1.0 / 60.0);
    // launch only sets up the first scene; the game scene appears while the two frames below run.
    EXPECT_EQ(pavoGameScene::running(), nullptr) << "the first scene comes first";
    advanceFrames(2);
    ASSERT_NE(pavoGameScene::running(), nullptr);
    EXPECT_EQ(pavoUserData::getGameCount(), 1);
    EXPECT_EQ(engine::Stage::get().resources().searchPaths(), (std::vector<std::string>{"sound", "res"}));
}

TEST_F(StartupTest, TheStartCountIsCappedAtFive) {
    struct Case {
        int stored, after;
    };
    // Below the cap the count just goes up by one, even from -7 to -6. At 5 it stays, and INT_MAX
    // comes down to 5 instead of wrapping round to a negative number.
    for (const Case c : {Case{0, 1}, Case{3, 4}, Case{4, 5}, Case{5, 5}, Case{INT_MAX, 5}, Case{-7, -6}}) {
        SCOPED_TRACE(c.stored);
        SetUp();
        // Stored before the scene is created, since starting the scene is what raises the count.
        pavoUserData::setGameCount(c.stored);
        engine::Stage::get().runWithScene(HelloWorld::createScene());
        advanceFrames(2);
        EXPECT_EQ(pavoUserData::getGameCount(), c.after);
        EXPECT_NE(pavoGameScene::running(), nullptr);
        TearDown();
    }
}

TEST_F(StartupTest, BackgroundStopsTheFrameLoopAndForegroundStartsIt) {
    gridz_native_init(nullptr, nullptr);
    ASSERT_TRUE(engine::Stage::get().launch());
    advanceFrames(2);
    engine::Application::current()->applicationDidEnterBackground();
    EXPECT_FALSE(engine::Stage::get().isLoopRunning());
    const double time = engine::Stage::get().time();
    // With the loop stopped these ten frames must add nothing, so the time can be compared exactly
    // and without a tolerance.
    advanceFrames(10);
    EXPECT_EQ(engine::Stage::get().time(), time);
    engine::Application::current()->applicationWillEnterForeground();
    EXPECT_TRUE(engine::Stage::get().isLoopRunning());
}

}  // namespace

/*
 * Drives the stage frame by frame and checks what a frame does: run queued tasks and timers, move
 * actions, then draw and commit. The fixture gives each test a freshly reset stage with a running
 * scene. Tests hand the stage a renderer and a settings store that count their calls into local
 * integers, run some frames and compare the counts. Other tests cover background and foreground
 * changes, scene replacement, launching, and the defaults that a reset brings back.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "stage_fixture.h"
#include "support/counting_store.h"
#include "support/expect_misuse.h"

namespace {

using namespace engine;
using enginetest::StageTest;

// Draws nothing and counts the calls to present, so a test can tell a drawn frame from a skipped
// one.
class CountingRenderer : public Renderer {
public:
    explicit CountingRenderer(int& presents) : presents_(presents) {}
    void present(const DrawList&, const View&) override { ++presents_; }

private:
    // Refers to a local of the test, because the stage owns the renderer after setRenderer. The
    // counter must be alive whenever a frame is drawn.
    int& presents_;
};

using testing_support::CountingStore;

// Making one is enough for the stage to find it: launch takes no argument and fails until such an
// object exists. The background and foreground callbacks stop and restart the loop themselves.
class TestApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launches;
        return true;
    }
    void applicationDidEnterBackground() override {
        log.push_back("background");
        Stage::get().stopLoop();
    }
    void applicationWillEnterForeground() override {
        log.push_back("foreground");
        Stage::get().startLoop();
    }
    // The fifth value is the depth, which LaunchAsksTheApplication expects back as 24.
    ContextAttributes contextAttributes() override { return {8, 8, 8, 8, 24, 8}; }
    int launches = 0;
    std::vector<std::string> log;
};

using StageLoopTest = StageTest;

TEST_F(StageLoopTest, OnlyChangedFramesReachTheRenderer) {
    int presents = 0;
    stage().setRenderer(std::make_unique<CountingRenderer>(presents));
    Node* node = Node::create();
    scene->addChild(node);
    frames(1);
    ASSERT_EQ(presents, 1);

    // presentsAfter is a running total that includes the first frame above, so an idle step
    // repeats the number before it.
    struct Step { const char* what; std::function<void()> change; int presentsAfter; };
    const Step steps[] = {
        {"idle", [] {}, 1},
        {"node moved", [&] { node->setPosition(3, 4); }, 2},
        {"idle again", [] {}, 2},
        {"touch", [&] { stage().touch(TouchPhase::Began, {1, 1}); }, 3},
        {"child added", [&] { node->addChild(Node::create()); }, 4},
    };
    for (const Step& s : steps) {
        s.change();
        // Three frames per step show that a change is drawn once: the first frame draws it and the
        // other two must be skipped.
        frames(3);
        EXPECT_EQ(presents, s.presentsAfter) << s.what;
    }
    // Sixteen frames were run, one at first and three for each of five steps, but just the four
    // that were presented count.
    EXPECT_EQ(stage().framesDrawn(), 4u);
}

TEST_F(StageLoopTest, TaskQueuedFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
    std::thread::id ranOn;
    std::thread worker([&] { stage().runOnMainThread([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first makes sure the task is queued before the frame, and lets ranOn be read without
    // a race.
    worker.join();
    // A default id belongs to no thread, so this shows that the task has not run yet.
    EXPECT_EQ(ranOn, std::thread::id());
    frames(1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(stage().isMainThread());
}

TEST_F(StageLoopTest, BackgroundStopsTheLoopAndCommitsTheStore) {
    TestApp app;
    int commits = 0;
    int presents = 0;
    stage().setSettings(std::make_unique<CountingStore>(commits));
    stage().setRenderer(std::make_unique<CountingRenderer>(presents));
    Node* node = Node::create();
    scene->addChild(node);
    // 60 units in one second is one unit per frame, so the positions below also count the frames
    // that moved the node.
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    frames(10);
    const int drawn = presents;

    stage().enterBackground();
    // Ten frames commit once each, and going to the background adds one more.
    EXPECT_EQ(commits, 11);
    frames(30);
    EXPECT_EQ(presents, drawn);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(commits, 11);

    stage().enterForeground();
    // The 30 frames asked for while stopped are not caught up: the node goes from 10 to 11, a
    // single frame's step.
    frames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 11);
    EXPECT_EQ(presents, drawn + 1);
    EXPECT_EQ(app.log, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(StageLoopTest, ReplacingFromATimerOfTheOldSceneSwapsAtOnce) {
    Layer* first = Layer::create();
    scene->addChild(first);
    Node* mover = Node::create();
    first->addChild(mover);
    mover->runAction(MoveBy::create(1.0f, {60, 0}));
    Scene* next = Scene::create();
    // The timer belongs to a layer of the scene being replaced, so the swap happens while that
    // layer's own callback is running. The delay is shorter than a frame, so it fires in the first
    // one.
    first->scheduleOnce([&](float) { stage().replaceScene(next); }, 0.0001f, "initGame");
    // Taken after next was created, so a lower count later can come only from objects released
    // during the frame.
    const std::size_t live = Ref::liveObjects();
    frames(1);
    EXPECT_EQ(stage().getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_LT(Ref::liveObjects(), live) << "the first scene and its nodes are released";
}

// advance is a frame's first part alone: what is due runs, nothing is drawn or committed until
// the next frame, which draws it.
TEST_F(StageLoopTest, AdvanceRunsWhatIsDueAndLeavesTheDrawingToTheNextFrame) {
    int commits = 0, presents = 0;
    stage().setSettings(std::make_unique<CountingStore>(commits));
    stage().setRenderer(std::make_unique<CountingRenderer>(presents));
    Scene* next = Scene::create();
    scene->scheduleOnce([&](float) { stage().replaceScene(next); }, 0.0001f, "initGame");
    bool queued = false;
    stage().runOnMainThread([&] { queued = true; });
    stage().advance(1.0 / 60);
    EXPECT_EQ(stage().getRunningScene(), next);
    EXPECT_TRUE(queued);
    EXPECT_DOUBLE_EQ(stage().time(), 1.0 / 60);
    EXPECT_EQ(presents, 0);
    EXPECT_EQ(commits, 0);
    // The stage must stay dirty, or the next frame would find nothing changed and skip the
    // drawing.
    EXPECT_TRUE(stage().isDirty());
    frames(1);
    EXPECT_EQ(presents, 1);
    EXPECT_EQ(commits, 1);
}

TEST_F(StageLoopTest, LaunchAsksTheApplication) {
    {
        testing_support::ExpectMisuse misuse;
        EXPECT_FALSE(stage().launch()) << "no application object yet";
        EXPECT_EQ(misuse.take(), (std::vector<std::string>{"launch: no application object was made"}));
    }
    TestApp app;
    EXPECT_TRUE(stage().launch());
    EXPECT_EQ(app.launches, 1);
    EXPECT_EQ(stage().contextAttributes().depth, 24);
    EXPECT_EQ(Application::current(), &app);
}

TEST_F(StageLoopTest, WallClockCanBePinnedAndResetRestoresDefaults) {
    stage().setWallClock([](long& s, long& us) { s = 1700000000; us = 42; });
    long s = 0, us = 0;
    stage().wallClock(s, us);
    EXPECT_EQ(s, 1700000000);
    EXPECT_EQ(us, 42);

    stage().setView(std::make_unique<View>("v"));
    stage().getView()->setDesignResolutionSize(1000.5f, 1334, ResolutionPolicy::ShowAll);
    EXPECT_EQ(stage().getWinSize(), Size(1000.5f, 1334));
    // Stopped on purpose, so that a running loop after the reset shows the default was restored.
    stage().stopLoop();
    stage().reset();
    stage().wallClock(s, us);
    // The real clock is past the pinned second, so a greater value shows that the pinned clock is
    // gone.
    EXPECT_GT(s, 1700000000);
    EXPECT_EQ(stage().game().name, "");  // a new process has not heard of the game yet
    EXPECT_EQ(stage().getWinSize(), Size());
    EXPECT_TRUE(stage().isLoopRunning());
    EXPECT_EQ(stage().getRunningScene(), nullptr);
    EXPECT_EQ(stage().events().touchListenerCount() + stage().events().customListenerCount(), 0u);
}

}  // namespace

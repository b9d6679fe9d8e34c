/*
 * Runs actions and timers on a live scene in steps of 1/60 s and checks when they act and where
 * they end. Each test attaches a node to the fixture's scene, starts actions or timers on it,
 * advances with frames(n), then reads the node's state. Expected numbers follow from frame counts,
 * so changing the step length would invalidate most of them. Later tests cover nodes leaving the
 * scene, callbacks that alter running actions, and which frames get drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "stage_fixture.h"

namespace {

using namespace engine;
using enginetest::StageTest;

using ActionTest = StageTest;

TEST_F(ActionTest, WaitThenScaleIsUntouchedUntilTheWaitEndsAndExactAtTheEnd) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Sequence::create({Wait::create(0.3f), ScaleTo::create(0.2f, 0.0f)}));

    struct Check { int frame; float scale; };
    // 17 frames is 0.283 s, 18 frames 0.3 s: the scale starts moving only after the wait.
    const Check checks[] = {{17, 1.0f}, {18, 1.0f}, {24, 0.5f}, {30, 0.0f}};
    int done = 0;
    for (const Check& c : checks) {
        // Check frames count from the start, so only the difference is run: 17, then 1, 6 and 6.
        frames(c.frame - done);
        done = c.frame;
        EXPECT_NEAR(node->getScale(), c.scale, 1e-5f) << "frame " << c.frame;
    }
    EXPECT_EQ(node->getScale(), 0.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The end values are compared with EXPECT_EQ because accumulated steps or an eased fraction just
// short of 1 would leave a small error. The actions last 0.7, 1.1 and 1.5 s, so the shorter two
// must also hold their values until the fade ends.
TEST_F(ActionTest, EveryActionLandsExactlyOnItsEndValue) {
    Node* node = Node::create();
    scene->addChild(node);
    node->setScale(0.45f);
    node->setPosition(0.1f, 0.7f);
    node->setOpacity(0);
    node->runAction(Parallel::create({
        EaseSineIn::create(ScaleTo::create(0.7f, 1.0f, 0.3f)),
        MoveBy::create(1.1f, {33.3f, -0.7f}),
        FadeTo::create(1.5f, 255),
    }));
    frames(90);  // 1.5 s
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getScaleY(), 0.3f);
    EXPECT_EQ(node->getPosition(), Vec2(0.1f + 33.3f, 0.7f - 0.7f));
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SineEaseInFollowsOneMinusCosine) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(EaseSineIn::create(MoveBy::create(1.0f, {100, 0})));
    frames(30);
    // Halfway through, the eased distance is 100 * (1 - cos(pi / 4)), about 29.3, where a linear
    // move would be at 50.
    const double expected = 100 * (1 - std::cos(0.5 * std::numbers::pi / 2));
    EXPECT_NEAR(node->getPositionX(), expected, 1e-3);
}

TEST_F(ActionTest, CallbackRunsOnceAtItsTimeInASequence) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<double> calls;
    node->runAction(Sequence::create({Wait::create(1.1f), CallFunc::create([&] {
        calls.push_back(stage().time());
    })}));
    frames(65);
    EXPECT_TRUE(calls.empty());
    // 1.1 s is 66 frames, so the call is due in the first of these ten; the other nine would
    // expose a second call.
    frames(10);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 66 / 60.0, 1e-9);  // the frame whose end reaches 1.1 s
}

TEST_F(ActionTest, RemovalWithCleanupCancelsAndWithoutCleanupPauses) {
    struct Case { bool cleanup; bool runsAfterReAdd; };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        Node* node = Node::create();
        scene->addChild(node);
        int fired = 0;
        node->runAction(MoveBy::create(0.5f, {60, 0}));
        node->scheduleOnce([&](float) { ++fired; }, 0.2f, "timer");
        // Three frames are 0.05 s: the move covers 60 * 0.05 / 0.5 = 6, and the 0.2 s timer is
        // still pending.
        frames(3);
        // Removal gives up the scene's hold on the node, so this reference keeps it alive until it
        // is added again.
        RefPtr<Node> keep(node);
        node->removeFromParentAndCleanup(c.cleanup);
        frames(60);
        EXPECT_EQ(fired, 0) << "no timer while off the scene";
        EXPECT_FLOAT_EQ(node->getPositionX(), 6) << "no action while off the scene";
        scene->addChild(node);
        frames(60);
        EXPECT_EQ(fired, c.runsAfterReAdd ? 1 : 0) << "cleanup " << c.cleanup;
        EXPECT_FLOAT_EQ(node->getPositionX(), c.runsAfterReAdd ? 60 : 6) << "cleanup " << c.cleanup;
        node->removeFromParent();
    }
}

TEST_F(ActionTest, CallbackMayRemoveItsTargetAndStopOtherActions) {
    Node* target = Node::create();
    Node* other = Node::create();
    scene->addChild(target);
    scene->addChild(other);
    Action* otherMove = other->runAction(MoveBy::create(1.0f, {100, 0}));
    Node* sibling = Node::create();
    scene->addChild(sibling);
    bool later = false;
    // The first callback changes what is being stepped: it stops another node's action, removes a
    // sibling and removes its own target. The rest of its sequence must then not run, though the
    // next callback would otherwise follow without any wait.
    target->runAction(Sequence::create({
        CallFunc::create([&] {
            other->stopAction(otherMove);
            sibling->removeFromParent();
            target->removeFromParent();
        }),
        CallFunc::create([&] { later = true; }),
    }));
    target->runAction(MoveBy::create(1.0f, {5, 5}));
    frames(2);
    EXPECT_FALSE(later);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(scene->getChildren(), std::vector<Node*>{other});
}

TEST_F(ActionTest, TimerRunsOnceWhileRunningAndSameKeyReplaces) {
    RefPtr<Layer> layer = Layer::create();  // survives the frames before it is added
    std::vector<float> calls;
    layer->scheduleOnce([&](float) { calls.push_back(1); }, 0.0001f, "start");
    frames(3);
    EXPECT_TRUE(calls.empty()) << "not on the running scene yet";
    scene->addChild(layer.get());
    // Reusing the key drops the timer set before; were both kept, calls would hold 1 as well. The
    // delay is shorter than one frame, so three frames are plenty.
    layer->scheduleOnce([&](float) { calls.push_back(2); }, 0.0001f, "start");
    frames(3);
    EXPECT_EQ(calls, std::vector<float>{2});
    EXPECT_FALSE(layer->isScheduled("start"));
}

TEST_F(ActionTest, RunningActionsKeepFramesDirtyAndIdleFramesDrawNothing) {
    Node* node = Node::create();
    scene->addChild(node);
    // The newly added node may need drawing once, so this frame is spent before the baseline is
    // taken.
    frames(1);
    const auto drawn = stage().framesDrawn();
    frames(5);
    EXPECT_EQ(stage().framesDrawn(), drawn) << "idle";
    node->runAction(FadeTo::create(0.1f, 0));
    frames(10);
    // A fade of 0.1 s spans 6 frames at 1/60 s; the remaining four of the ten must add nothing.
    EXPECT_EQ(stage().framesDrawn(), drawn + 6) << "six frames of fading, then idle";
}

}  // namespace

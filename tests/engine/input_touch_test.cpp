/*
 * Checks which listeners see a touch and in what order. The tests put nodes under the scene,
 * attach listeners that log each phase, send a gesture through the stage and compare the log. A
 * listener gets the later phases only if its onBegan returned true, and one that both claims and
 * swallows keeps the touch from those asked after it. Listeners bound to a node follow its draw
 * order and its place in the scene; the others go by a fixed number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage_fixture.h"

namespace {

using namespace engine;
using enginetest::StageTest;

using InputTest = StageTest;

// A listener that records every phase it sees under `name`.
TouchListener* recorder(std::vector<std::string>& log, const std::string& name, bool claims,
                        bool swallows) {
    // The callbacks copy the name but hold the log by reference, so the log must outlive the last
    // touch sent to this listener.
    TouchListener* l = TouchListener::create();
    l->setSwallowTouches(swallows);
    l->onBegan = [&log, name, claims](const Touch&) {
        log.push_back(name + ":began");
        return claims;
    };
    l->onMoved = [&log, name](const Touch&) { log.push_back(name + ":moved"); };
    l->onEnded = [&log, name](const Touch&) { log.push_back(name + ":ended"); };
    l->onCancelled = [&log, name](const Touch&) { log.push_back(name + ":cancelled"); };
    return l;
}

void tap(TouchPhase last = TouchPhase::Ended) {
    // Sends a whole gesture, so the touch is finished before the caller looks at the log.
    Stage::get().touch(TouchPhase::Began, {10, 10});
    Stage::get().touch(TouchPhase::Moved, {12, 12});
    Stage::get().touch(last, {12, 12});
}

TEST_F(InputTest, TopmostDrawnAskedFirstThenFixedPriorities) {
    std::vector<std::string> log;
    Node* low = Node::create();
    Node* high = Node::create();
    Node* lowChild = Node::create();
    // high is added first but has the larger z, so the expected order comes from z and not from
    // the order of adding.
    scene->addChild(high, 3);
    scene->addChild(low, 2);
    low->addChild(lowChild, 100);  // z is local: still below `high`
    auto& events = stage().events();
    events.addTouchListener(recorder(log, "after", false, false), 7);
    events.addTouchListener(recorder(log, "low", false, false), low);
    events.addTouchListener(recorder(log, "lowChild", false, false), lowChild);
    events.addTouchListener(recorder(log, "high", false, false), high);
    events.addTouchListener(recorder(log, "first", false, false), -1);
    // Nobody claims, so each listener is asked once and none sees Moved or Ended. The priority -1
    // comes before the listeners bound to nodes, 7 after them.
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"first:began", "high:began", "lowChild:began",
                                             "low:began", "after:began"}));
}

TEST_F(InputTest, ClaimsAndSwallowingDecideWhoSeesTheTouch) {
    struct Case {
        const char* name;
        bool highClaims, highSwallows;
        std::vector<std::string> expected;
    };
    // Swallowing counts only together with a claim: in the last case high swallows but refuses, so
    // low is asked and gets the rest of the gesture alone.
    const Case cases[] = {
        {"swallowed", true, true, {"high:began", "high:moved", "high:ended"}},
        {"claimed, shared", true, false,
         {"high:began", "low:began", "high:moved", "low:moved", "high:ended", "low:ended"}},
        {"unclaimed passes on", false, true, {"high:began", "low:began", "low:moved", "low:ended"}},
    };
    for (const Case& c : cases) {
        // Nodes of earlier cases stay in the scene. Their listeners have to go, since they write
        // to a log that ended with its round.
        stage().events().removeAll();
        std::vector<std::string> log;
        Node* low = Node::create();
        Node* high = Node::create();
        scene->addChild(low, 1);
        scene->addChild(high, 2);
        stage().events().addTouchListener(recorder(log, "low", true, false), low);
        stage().events().addTouchListener(recorder(log, "high", c.highClaims, c.highSwallows), high);
        tap();
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_FALSE(stage().events().hasClaimedTouch()) << c.name;
    }
}

TEST_F(InputTest, ListenersOfNodesOffTheSceneAreNotAskedAndCleanupRemovesThem) {
    std::vector<std::string> log;
    // The RefPtr keeps this node alive without a parent. Its listener would claim and swallow, so
    // on would log nothing if off were asked.
    RefPtr<Node> off = Node::create();
    Node* on = Node::create();
    scene->addChild(on);
    stage().events().addTouchListener(recorder(log, "off", true, true), off.get());
    stage().events().addTouchListener(recorder(log, "on", true, false), on);
    tap(TouchPhase::Cancelled);
    EXPECT_EQ(log, (std::vector<std::string>{"on:began", "on:moved", "on:cancelled"}));

    on->removeFromParent();
    // Leaving the scene drops the listener of on; the one left belongs to off, which was never
    // added.
    EXPECT_EQ(stage().events().touchListenerCount(), 1u);
}

TEST_F(InputTest, MaskRemovedByAHandlerDuringATouchIsNotCalledAgain) {
    std::vector<std::string> log;
    Node* button = Node::create();
    ColorLayer* mask = ColorLayer::create({0, 0, 0, 255}, 750, 1334);
    scene->addChild(mask, 1);
    scene->addChild(button, 2);
    stage().events().addTouchListener(recorder(log, "mask", true, true), mask);
    TouchListener* press = recorder(log, "button", false, false);
    // The button has the higher z and is asked first. Its handler takes away the mask, and with it
    // the mask's listener, while the touch is still being handed round; otherwise the mask would
    // claim it and log three phases.
    press->onBegan = [&](const Touch&) {
        log.push_back("button:began");
        mask->removeFromParent();  // the overlay hides itself on press
        return false;
    };
    stage().events().addTouchListener(press, button);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"button:began"}));
}

TEST_F(InputTest, TouchCarriesStartAndPreviousLocations) {
    std::vector<Touch> seen;
    TouchListener* l = TouchListener::create();
    l->onBegan = [&](const Touch& t) { seen.push_back(t); return true; };
    l->onMoved = [&](const Touch& t) { seen.push_back(t); };
    l->onEnded = [&](const Touch& t) { seen.push_back(t); };
    stage().events().addTouchListener(l, scene);
    stage().touch(TouchPhase::Began, {1, 2});
    stage().touch(TouchPhase::Moved, {3, 4});
    stage().touch(TouchPhase::Ended, {5, 6});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].location, Vec2(5, 6));
    // The start stays at 1,2 for the whole gesture, while the previous location moves along and is
    // 3,4 by the time the touch ends.
    EXPECT_EQ(seen[2].startLocation, Vec2(1, 2));
    EXPECT_EQ(seen[2].previousLocation, Vec2(3, 4));
}

}  // namespace

// The order in which a frame advances actions and timers, and changes made during it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage_fixture.h"
#include "support/expect_misuse.h"

namespace {

using namespace engine;
using enginetest::StageTest;

class SchedulerTest : public StageTest {
protected:
    Node* running() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    // An action that notes `name` on its first step.
    Action* note(const std::string& name) {
        return CallFunc::create([this, name] { log.push_back(name); });
    }
    // `key` is both the timer's key and the text it logs. It is logged before `then` runs, so it
    // precedes anything the callback causes.
    void timer(Node* node, const std::string& key, std::function<void()> then = {}) {
        node->scheduleOnce([this, key, then](float) {
            log.push_back(key);
            if (then) then();
        }, 0.0f, key);
    }

    // Never cleared between frames, so an expected list covers everything since the test began.
    std::vector<std::string> log;
};

TEST_F(SchedulerTest, ActionsAndTimersAdvanceInTheOrderTheyWereStarted) {
    Node* a = running();
    Node* b = running();
    // Kinds and nodes are interleaved on purpose: advancing all timers before all actions, or one
    // node before the other, would give a different log.
    timer(b, "timer 1");
    a->runAction(note("action 1"));
    timer(a, "timer 2");
    b->runAction(note("action 2"));
    a->runAction(note("action 3"));
    timer(a, "timer 1");  // same key, other node: its own timer
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"timer 1", "action 1", "timer 2", "action 2", "action 3",
                                             "timer 1"}));
    EXPECT_EQ(a->getNumberOfRunningActions() + b->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(a->isScheduled("timer 2"));
}

TEST_F(SchedulerTest, EntriesStartedDuringAFrameFirstAdvanceWithTheNext) {
    Node* node = running();
    timer(node, "first", [&] {
        node->runAction(note("started action"));
        timer(node, "first");  // the same key again, from its own callback
        timer(node, "started timer");
    });
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    // This is the timer started inside the callback. The end of the one that fired must not remove
    // its successor under the same key.
    EXPECT_TRUE(node->isScheduled("first"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    // The restarted "first" has no callback, so it only logs and the chain ends here.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "started action", "first", "started timer"}));
}

TEST_F(SchedulerTest, EntriesRemovedDuringAFrameDoNotAdvanceAndTheRestDo) {
    Node* node = running();
    Node* doomed = running();
    Action* later = MoveBy::create(1.0f, {10, 0});
    // Started ahead of everything it removes, so it fires while those entries are still waiting
    // for their turn in the same frame.
    timer(node, "remover", [&] {
        node->stopAction(later);
        node->unschedule("cancelled");
        doomed->removeFromParent();  // its entries go with it
    });
    node->runAction(later);
    timer(node, "cancelled");
    doomed->runAction(note("doomed action"));
    timer(doomed, "doomed timer");
    // Last in line, after all the removed entries, to show that removals do not make the frame
    // skip an entry behind them.
    node->runAction(note("survivor"));
    // The second frame shows that nothing removed comes back and nothing fires twice.
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"remover", "survivor"}));
    EXPECT_EQ(node->getPosition(), Vec2(0, 0)) << "the stopped move never stepped";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SchedulerTest, AHoldLetsOnlyTheKeptSubtreeAdvanceUntilReleasedOrTheKeptNodeGoes) {
    Node* game = running();
    Node* panel = running();
    Node* bar = Node::create();
    panel->addChild(bar);
    stage().holdAllBut(*panel);
    timer(game, "game");
    timer(panel, "panel");
    bar->runAction(note("bar"));
    // Several frames, so that the game's timer is seen to be held back and not merely late by one.
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"panel", "bar"})) << "the game waits, the panel's subtree runs";
    stage().releaseHold();
    frames(1);
    // The held timer was not dropped: it fires in the first frame after the release.
    EXPECT_EQ(log.back(), "game");

    stage().holdAllBut(*panel);
    // Started under the second hold, so it can fire only if removing the panel ends that hold.
    timer(game, "again");
    panel->removeFromParent();  // with clean-up: the kept node goes, and the hold with it
    frames(1);
    EXPECT_EQ(log.back(), "again");
}

TEST_F(SchedulerTest, AnActionRunsOnceAtATimeAndAgainOnceStopped) {
    testing_support::ExpectMisuse misuse;
    Node* node = running();
    Action* move = MoveBy::create(1.0f, {60, 0});
    node->runAction(move);
    node->runAction(move);
    // The second start is refused and reported, and the first run carries on.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(misuse.take(), (std::vector<std::string>{"runAction: this action is already running; create a new one"}));
    node->stopAction(move);
    // Once stopped, the same action may be started again without a report.
    node->runAction(move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // One full move of 60, not 120: the refused start added nothing.
    EXPECT_FLOAT_EQ(node->getPosition().x, 60.0f);
    EXPECT_TRUE(misuse.take().empty());
}

}  // namespace

/*
 * Exercises named custom events on the stage's dispatcher: who is called, in which order, and what
 * happens when a handler changes the listener list during a dispatch. Handlers append to a local
 * log, and the test compares that log as soon as dispatchCustom returns, so delivery has to be
 * synchronous. The logs are captured by reference and must outlive the dispatches that reach those
 * handlers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage_fixture.h"

namespace {

using namespace engine;
using enginetest::StageTest;

using CustomEventTest = StageTest;

TEST_F(CustomEventTest, SynchronousInPriorityOrderWithUserData) {
    std::vector<std::string> log;
    int payload = 7;
    auto& events = stage().events();
    auto add = [&](const std::string& tag, const std::string& name, int priority) {
        events.addCustomListener(CustomListener::create(name, [&log, tag](CustomEvent& e) {
            // userData is an untyped pointer, so sender and handler must agree on the type; here
            // both use int.
            log.push_back(tag + ":" + std::to_string(*static_cast<int*>(e.userData)));
        }), priority);
    };
    // Added as b, a, c with priorities 12, 3, 12: the lower number runs first and equal ones keep
    // the order of adding.
    add("b", "EVENT_GAME_UPDATE_VEDIO", 12);
    add("a", "EVENT_GAME_UPDATE_VEDIO", 3);
    add("c", "EVENT_GAME_UPDATE_VEDIO", 12);
    add("other", "EVENT_GAME_OVER", 1);
    events.dispatchCustom("EVENT_GAME_UPDATE_VEDIO", &payload);
    EXPECT_EQ(log, (std::vector<std::string>{"a:7", "b:7", "c:7"}));
}

TEST_F(CustomEventTest, ListenersRemovedOrAddedDuringDispatch) {
    struct Case {
        const char* name;
        bool firstRemovesItself, firstRemovesSecond, firstAddsThird;
        std::vector<std::string> firstThrow, secondThrow;
    };
    const Case cases[] = {
        {"removes itself", true, false, false, {"1", "2"}, {"2"}},
        {"removes the other", false, true, false, {"1"}, {"1"}},
        {"adds one", false, false, true, {"1", "2"}, {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        auto& events = stage().events();
        // The cases share one stage, and the old handlers refer to locals of the previous round,
        // so they must go before the next dispatch.
        events.removeAll();
        std::vector<std::string> log;
        CustomListener* second = CustomListener::create("E", [&](CustomEvent&) { log.push_back("2"); });
        CustomListener* first = nullptr;
        bool added = false;
        first = CustomListener::create("E", [&](CustomEvent&) {
            log.push_back("1");
            if (c.firstRemovesItself) events.removeListener(first);
            if (c.firstRemovesSecond) events.removeListener(second);
            // The new listener misses the dispatch that adds it and is first heard in the next
            // one. The flag stops the second dispatch from adding another.
            if (c.firstAddsThird && !added) {
                added = true;
                events.addCustomListener(
                    CustomListener::create("E", [&](CustomEvent&) { log.push_back("3"); }), 12);
            }
        });
        events.addCustomListener(first, 12);
        events.addCustomListener(second, 12);
        events.dispatchCustom("E", nullptr);
        EXPECT_EQ(log, c.firstThrow) << c.name;
        log.clear();
        events.dispatchCustom("E", nullptr);
        EXPECT_EQ(log, c.secondThrow) << c.name;
    }
}

TEST_F(CustomEventTest, NullRemovalAndUnknownNamesChangeNothing) {
    int calls = 0;
    stage().events().addCustomListener(CustomListener::create("E", [&](CustomEvent&) { ++calls; }), 12);
    stage().events().removeListener(nullptr);
    stage().events().dispatchCustom("NOBODY", nullptr);
    stage().events().dispatchCustom("E", nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stage().events().customListenerCount(), 1u);
}

}  // namespace

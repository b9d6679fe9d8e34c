/*
 * Checks key presses, the pointer kind that touches carry, and which key and button names are
 * accepted. The listener tests send input through the stage and compare what the handlers
 * collected, so they cover order and removal as well as content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage_fixture.h"

namespace {

using namespace engine;
using enginetest::StageTest;

using KeyInputTest = StageTest;

TEST_F(KeyInputTest, PressesReachEveryListenerInOrderUntilItIsRemoved) {
    std::vector<std::string> log;
    KeyListener* first = KeyListener::create();
    first->onPressed = [&](const KeyPress& p) { log.push_back("first:" + p.name); };
    KeyListener* second = KeyListener::create();
    second->onPressed = [&](const KeyPress& p) {
        log.push_back(std::string(p.source == KeySource::Pad ? "pad:" : "key:") + p.name);
        // The removal comes after first has already logged Left, so only the pad press misses it.
        stage().events().removeListener(first);  // removed meanwhile: not called again
    };
    stage().events().addKeyListener(first);
    stage().events().addKeyListener(second);
    stage().key({KeySource::Keyboard, "Left", false});
    stage().key({KeySource::Pad, "a", false});
    EXPECT_EQ(log, (std::vector<std::string>{"first:Left", "key:Left", "pad:a"}));
    EXPECT_EQ(stage().events().keyListenerCount(), 1u);
}

TEST_F(KeyInputTest, EveryPhaseOfATouchCarriesThePointerKindItBeganWith) {
    std::vector<PointerKind> kinds;
    TouchListener* listener = TouchListener::create();
    listener->onBegan = [&](const Touch& t) {
        kinds.push_back(t.kind);
        // Returning true claims the touch; without a claim the later phases would not come to this
        // listener.
        return true;
    };
    listener->onMoved = [&](const Touch& t) { kinds.push_back(t.kind); };
    listener->onEnded = [&](const Touch& t) { kinds.push_back(t.kind); };
    stage().events().addTouchListener(listener, -1);
    stage().touch(TouchPhase::Began, {1, 1}, 0, PointerKind::Mouse);
    // Moved and Ended are sent without a kind and still report Mouse, because the kind given at
    // Began holds for the whole touch. The next Began names none and reports Finger.
    stage().touch(TouchPhase::Moved, {2, 2});
    stage().touch(TouchPhase::Ended, {2, 2});
    stage().touch(TouchPhase::Began, {1, 1});
    stage().touch(TouchPhase::Ended, {1, 1});
    EXPECT_EQ(kinds, (std::vector<PointerKind>{PointerKind::Mouse, PointerKind::Mouse, PointerKind::Mouse,
                                               PointerKind::Finger, PointerKind::Finger}));
}

TEST(KeyNames, HostsDeliverSdlKeyNamesAndControllerButtonNames) {
    for (const char* name : {"A", "Z", "0", "9", "Left", "Return", "Space", "Escape", "Tab", "Keypad Enter", "F1", "F12"})
        EXPECT_TRUE(isKeyName(name)) << name;
    // Matching is exact: a lower-case letter, F0, F13 and the zero-padded F01 all fail, and so
    // does a pad button's name.
    for (const char* name : {"", "a", "left", "AB", "F0", "F13", "F01", "Enter", "dpup"})
        EXPECT_FALSE(isKeyName(name)) << name;
    for (const char* name : {"a", "b", "start", "dpup", "dpdown", "dpleft", "dpright", "leftshoulder"})
        EXPECT_TRUE(isPadButtonName(name)) << name;
    // Case separates the two sets of names: A is a key, a is a pad button.
    for (const char* name : {"", "A", "Start", "up", "dpad"}) EXPECT_FALSE(isPadButtonName(name)) << name;
}

}  // namespace

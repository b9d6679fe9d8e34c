// What each key and controller button means to the game.
#include <gtest/gtest.h>

#include "pavoKeyControl.h"

namespace {

using engine::KeySource;

// Runs a table of source, key name and repeat flag through pavoKeyControl::actionFor and compares
// each returned action with the expected one. Names count only within their own source and with
// their exact case: "a" drops on the pad but does nothing on the keyboard, and "A" does nothing on
// the pad. The repeat flag matters per action: a repeated S still moves down, while a repeated
// Return gives None.
TEST(KeyControl, KeysAndButtonsMapToPlayActions) {
    struct Case {
        KeySource source;
        const char* name;
        bool repeat;
        PlayAction action;
    };
    const Case cases[] = {
        {KeySource::Keyboard, "1", false, PlayAction::PickSlot1},
        {KeySource::Keyboard, "3", false, PlayAction::PickSlot3},
        {KeySource::Keyboard, "Tab", false, PlayAction::PickNext},
        {KeySource::Keyboard, "Left", false, PlayAction::Left},
        {KeySource::Keyboard, "W", false, PlayAction::Up},
        {KeySource::Keyboard, "S", true, PlayAction::Down},  // a held arrow keeps moving
        {KeySource::Keyboard, "Return", false, PlayAction::Drop},
        {KeySource::Keyboard, "Return", true, PlayAction::None},  // but a held Return drops once
        {KeySource::Keyboard, "Space", false, PlayAction::Drop},
        {KeySource::Keyboard, "Escape", false, PlayAction::Back},
        {KeySource::Keyboard, "P", false, PlayAction::Pause},
        {KeySource::Keyboard, "M", false, PlayAction::Sound},
        {KeySource::Keyboard, "Q", false, PlayAction::None},
        {KeySource::Keyboard, "a", false, PlayAction::None},  // a button's name is no key
        {KeySource::Pad, "dpright", false, PlayAction::Right},
        {KeySource::Pad, "a", false, PlayAction::Drop},
        {KeySource::Pad, "b", false, PlayAction::PutBack},
        {KeySource::Pad, "start", false, PlayAction::Pause},
        {KeySource::Pad, "A", false, PlayAction::None},
    };
    for (const Case& c : cases) {
        // "a" and "Return" each stand in two rows, so the trace narrows a failure to a name, not a
        // row.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pavoKeyControl::actionFor({c.source, c.name, c.repeat}), c.action);
    }
}

}  // namespace

// Calls that break an engine rule are refused and reported as misuse, which stops Debug and
// sanitizer builds; the refusals themselves are tested beside each module.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/misuse.h"
#include "stage_fixture.h"
#include "support/expect_misuse.h"

namespace {

using namespace engine;
using enginetest::StageTest;
using testing_support::ExpectMisuse;

using MisuseTest = StageTest;

// The cases share one scene and run in order, which is why the one that resets the stage comes
// last.
TEST_F(MisuseTest, EveryBrokenRuleIsReported) {
    const struct {
        const char* report;
        std::function<void(Scene*)> breakRule;
    } cases[] = {
        {"replaceScene: the scene is null", [](Scene*) { Stage::get().replaceScene(nullptr); }},
        {"runAction: the action is null", [](Scene* scene) { scene->runAction(nullptr); }},
        {"addTouchListener: listener and node must not be null",
         [](Scene*) { Stage::get().events().addTouchListener(TouchListener::create(), nullptr); }},
        {"addTouchListener: needs a listener and a fixed priority other than 0",
         [](Scene*) { Stage::get().events().addTouchListener(TouchListener::create(), 0); }},
        {"addTouchListener: the listener is already registered",
         [](Scene* scene) {
             // The first registration is valid; the second, with a fixed priority, must be refused
             // because the listener already belongs to a node.
             TouchListener* listener = TouchListener::create();
             Stage::get().events().addTouchListener(listener, scene);
             Stage::get().events().addTouchListener(listener, 5);
         }},
        {"addCustomListener: the listener is null",
         [](Scene*) { Stage::get().events().addCustomListener(nullptr, 1); }},
        {"DigitLabel: glyph cells must have a positive size: glyphs.png",
         [](Scene*) { EXPECT_EQ(DigitLabel::create("12", "glyphs.png", 0, 10, '0'), nullptr); }},
        // Last: it leaves no scene running.
        {"runWithScene: the scene is null",
         [](Scene*) { Stage::get().reset(); Stage::get().runWithScene(nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        // While this object lives, reports are collected instead of stopping the program. A new
        // one per case keeps the reports apart.
        ExpectMisuse misuse;
        c.breakRule(scene);
        // Compares the whole list, so a second report from the same call would fail too.
        EXPECT_EQ(misuse.take(), std::vector<std::string>{c.report});
    }
}

TEST(Misuse, StopsDebugAndSanitizerBuildsAndIsOnlyLoggedElsewhere) {
    if (misuseStops()) {
        // The death test runs the call in a child process, so this process survives and the
        // pattern is matched against the child's error output.
        EXPECT_DEATH(misuse("addChild: a test's misuse"), "stopping on engine misuse.*addChild: a test's misuse");
        return;
    }
    // Reached in builds where misuse() returns, so its log line can be compared exactly.
    testing::internal::CaptureStderr();
    misuse("addChild: a test's misuse");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR engine: addChild: a test's misuse\n");
}

TEST(Misuse, AnExpectationCollectsOnlyWhileItLivesAndNests) {
    ExpectMisuse outer;
    {
        ExpectMisuse inner;
        misuse("first");
        // The innermost expectation receives the report.
        EXPECT_EQ(inner.take(), std::vector<std::string>{"first"});
    }
    misuse("second");
    // Once the inner one is gone the outer collects again, and "first" was not passed on to it.
    EXPECT_EQ(outer.take(), std::vector<std::string>{"second"});
}

}  // namespace

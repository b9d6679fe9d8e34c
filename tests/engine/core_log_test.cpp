/*
 * Checks level names, the default writer's filter and a custom sink. The minimum level and the
 * sink are global, so tests that change them put them back for the tests that follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

TEST(LogLevels, NamesParseInAnyCaseAndNothingElseDoes) {
    const struct {
        const char* name;
        std::optional<LogLevel> level;
    } cases[] = {
        {"debug", LogLevel::Debug}, {"INFO", LogLevel::Info},       {"Warning", LogLevel::Warning},
        {"warn", LogLevel::Warning}, {"error", LogLevel::Error},    {"", std::nullopt},
        {"verbose", std::nullopt},   {"debug ", std::nullopt},      {"0", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseLogLevel(c.name), c.level);
    }
}

// The terminal gets the lines at or above the minimum, each text exactly as written.
TEST(LogLevels, TheDefaultWriterDropsLinesBelowTheMinimum) {
    const LogLevel before = logMinimum();
    const struct {
        LogLevel minimum;
        const char* expected;
    } cases[] = {
        {LogLevel::Debug, "DEBUG tetris: SAVE DATA!!!!!!!!!!!!\nINFO ads: 无处安放1\nWARN store: w\n"},
        {LogLevel::Info, "INFO ads: 无处安放1\nWARN store: w\n"},
        {LogLevel::Error, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.minimum));
        // Set before the three calls, since the level is compared when a line is written.
        setLogMinimum(c.minimum);
        testing::internal::CaptureStderr();
        logDebug("tetris", "SAVE DATA!!!!!!!!!!!!");
        logInfo("ads", "无处安放1");
        logWarning("store", "w");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
    }
    setLogMinimum(before);
}

TEST(Log, SinkReceivesTextsUnchangedAtEveryLevel) {
    std::vector<std::string> lines;
    const LogLevel before = logMinimum();
    // Error would hide both lines from the default writer; the sink still gets them, so the
    // minimum does not apply to it.
    setLogMinimum(LogLevel::Error);
    setLogSink([&](LogLevel level, std::string_view tag, std::string_view text) {
        lines.push_back(std::to_string(static_cast<int>(level)) + "|" + std::string(tag) + "|" +
                        std::string(text));
    });
    logDebug("tetris", "无处安放1");
    logInfo("main", "SAVE DATA!!!!!!!!!!!!");
    // The sink refers to the local lines vector, so it must be removed before this test returns.
    setLogSink({});
    setLogMinimum(before);
    EXPECT_EQ(lines, (std::vector<std::string>{"0|tetris|无处安放1", "1|main|SAVE DATA!!!!!!!!!!!!"}));
}

}  // namespace
}  // namespace engine

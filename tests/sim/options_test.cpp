// The command line: defaults, each option's forms, and the refusals with their messages.
#include <gtest/gtest.h>

#include "sim/options.h"

namespace {

using Type = engine::SettingsStore::Type;

// The list starts with the first real argument, without a program name. The tests pass string
// literals, so the views stay valid for as long as the result is used.
engine::Result<sim::CommandLine> parse(std::vector<std::string_view> args) { return sim::parseCommandLine(args); }

// The folder, clock and script are optionals, so "not given" stays distinct from any value a user
// could type.
TEST(CommandLine, DefaultsWithNoArguments) {
    const auto r = parse({});
    ASSERT_TRUE(r) << r.error();
    const sim::GameOptions& g = r->game;
    EXPECT_FALSE(g.dataDir.has_value());
    EXPECT_EQ(g.frameWidth, 750);
    EXPECT_EQ(g.frameHeight, 1334);
    EXPECT_FALSE(g.clock.has_value());
    EXPECT_FALSE(g.video);
    EXPECT_TRUE(g.sets.empty());
    EXPECT_FALSE(r->script.has_value());
}

TEST(CommandLine, ReadsEveryOption) {
    // Options and their values are separate arguments. The last one has no leading dashes and
    // follows no option that takes a value, so it is the script.
    const auto r = parse({"--data", "/tmp/d", "--frame", "1080x1920", "--clock", "1700000000.000042",
                          "--video", "yes", "--set", "usaer_data_score=40", "--set",
                          "user_data_sound_switch=false", "--set", "user_data_game_3_7=-2", "play.txt"});
    ASSERT_TRUE(r) << r.error();
    const sim::GameOptions& g = r->game;
    EXPECT_EQ(g.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(g.frameWidth, 1080);
    EXPECT_EQ(g.frameHeight, 1920);
    ASSERT_TRUE(g.clock.has_value());
    EXPECT_EQ(g.clock->seconds, 1700000000);
    // The fraction is six digits of microseconds here: 000042 reads as 42.
    EXPECT_EQ(g.clock->microseconds, 42);
    EXPECT_TRUE(g.video);
    // The text of a value decides its type: false becomes a Boolean held as 0, while 40 and -2
    // become Integers. Vectors compare in order, so the entries must also keep the order of the
    // command line.
    const std::vector<engine::SettingsStore::Entry> sets = {
        {"usaer_data_score", Type::Integer, 40},
        {"user_data_sound_switch", Type::Boolean, 0},
        {"user_data_game_3_7", Type::Integer, -2}};
    EXPECT_EQ(g.sets, sets);
    EXPECT_EQ(r->script, std::filesystem::path("play.txt"));
}

// Cutting "a=b=1" at the first equals leaves key "a" and value "b=1", which is neither a number
// nor a Boolean. Cutting at the last would wrongly accept key "a=b" with value 1.
TEST(CommandLine, SetSplitsAtTheFirstEquals) {
    const auto entry = sim::parseSetEntry("a=b=1");
    EXPECT_FALSE(entry.has_value());  // "b=1" is no value
    // The largest int is still accepted; one more, 2147483648, is among the refusals below.
    const auto good = sim::parseSetEntry("k=2147483647");
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(good->value, 2147483647);
}

TEST(CommandLine, RefusesBadArgumentsNamingTheProblem) {
    // The rows sit on the edges of each form: a zero, negative or oversized side, a third
    // dimension, a seventh fraction digit, an empty key, a capitalised Boolean.
    const std::pair<std::vector<std::string_view>, const char*> cases[] = {
        {{"--frame"}, "--frame needs a value"},
        {{"--frame", "750"}, "--frame takes WxH"},
        {{"--frame", "0x1334"}, "--frame takes WxH"},
        {{"--frame", "750x-1"}, "--frame takes WxH"},
        {{"--frame", "5000x1334"}, "--frame takes WxH"},
        {{"--frame", "750x1334x2"}, "--frame takes WxH"},
        {{"--clock", "12"}, "--clock takes S.U"},
        {{"--clock", "12.1000000"}, "--clock takes S.U"},
        {{"--clock", "-1.0"}, "--clock takes S.U"},
        {{"--clock", "a.b"}, "--clock takes S.U"},
        {{"--video", "maybe"}, "--video takes yes or no"},
        {{"--set", "novalue"}, "--set takes KEY=VALUE"},
        {{"--set", "=5"}, "--set takes KEY=VALUE"},
        {{"--set", "k=1.5"}, "--set takes KEY=VALUE"},
        {{"--set", "k=True"}, "--set takes KEY=VALUE"},
        {{"--set", "k=2147483648"}, "--set takes KEY=VALUE"},
        {{"--data", ""}, "--data needs a folder"},
        {{"--fast"}, "unknown option \"--fast\""},
        {{"a.txt", "b.txt"}, "only one script"},
    };
    for (const auto& [args, message] : cases) {
        const auto r = parse(args);
        EXPECT_FALSE(r) << message;
        // A substring is enough, so the full message may say more, such as the allowed range.
        EXPECT_NE(r.error().find(message), std::string::npos) << r.error();
    }
}

}  // namespace

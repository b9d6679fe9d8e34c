// The one command-line grammar: both spellings of a value, flags and aliases, operands, and the
// refusals, each one line naming the argument.
#include <gtest/gtest.h>

#include "host/command_line.h"
#include "host/frame_size.h"
#include "host/wall_clock.h"

namespace {

// The option table that parse() builds stores into these fields, so a test reads the outcome here.
// An option that was not given leaves its default: no value, "gpu" or false.
struct Parsed {
    std::optional<std::filesystem::path> data;
    std::optional<host::FrameSize> frame;
    std::string renderer = "gpu";
    bool mute = false;
    bool help = false;
    std::vector<std::string> operands;
};

// Runs one command line against a fresh option table tied to `p`, so repeated options overwrite
// within a call and nothing carries over between calls unless the same `p` is passed again. The
// arguments are views; their text must outlive the call, as string literals do.
engine::Result<void> parse(std::vector<std::string_view> args, Parsed& p, bool operands = true) {
    const std::vector<host::Option> table = {
        host::folder("--data", p.data),
        host::value("--frame", host::kFrameSizeForm, host::parseFrameSize, [&p](host::FrameSize f) { p.frame = f; }),
        host::choice<std::string>("--renderer", {{"gpu", "gpu"}, {"software", "software"}}, p.renderer),
        host::flag("--mute", p.mute),
        host::flag("--help", p.help, "-h"),
    };
    // Left empty when `operands` is false, which tells parseArguments that bare words are not
    // accepted: "level2" then ends in "unexpected argument" instead of reaching p.operands.
    host::OperandHandler operand;
    if (operands) operand = [&p](std::string_view a) -> engine::Result<void> {
        p.operands.emplace_back(a);
        return {};
    };
    return host::parseArguments(args, table, operand);
}

TEST(CommandLineGrammar, ValuesInBothSpellingsFlagsAliasesAndOperands) {
    // Both lines must give the same result. Operands may stand between options and keep their
    // order, and a lone "-" is an operand, not an option.
    for (const auto& args : std::vector<std::vector<std::string_view>>{
             {"--data", "/tmp/g d", "--frame", "10x20", "--renderer", "software", "--mute", "-h", "a", "-"},
             {"a", "--data=/tmp/g d", "--frame=10x20", "--renderer=software", "-", "--mute", "--help"}}) {
        Parsed p;
        const engine::Result<void> parsed = parse(args, p);
        ASSERT_TRUE(parsed) << parsed.error();
        EXPECT_EQ(p.data, std::filesystem::path("/tmp/g d"));
        EXPECT_EQ(p.frame, (host::FrameSize{10, 20}));
        EXPECT_EQ(p.renderer, "software");
        EXPECT_TRUE(p.mute && p.help);
        EXPECT_EQ(p.operands, (std::vector<std::string>{"a", "-"}));
    }
    Parsed p;  // a value may itself start with '-', and may hold '='
    // "--data" takes the next word whatever it looks like, so "--mute" becomes a folder name and
    // the flag stays false. The second "--data" then replaces it, split at its first '=':
    // "--data=x=y" gives "x=y".
    ASSERT_TRUE(parse({"--data", "--mute", "--data=x=y"}, p));
    EXPECT_EQ(p.data, std::filesystem::path("x=y"));
    EXPECT_FALSE(p.mute);
}

TEST(CommandLineGrammar, RefusalsNameTheArgumentOnOneLine) {
    // Messages are compared whole. An unknown long option is named without its value, so
    // "--fast=1" reports "--fast".
    const std::pair<std::vector<std::string_view>, const char*> cases[] = {
        {{"--fast"}, "unknown option \"--fast\""},
        {{"--fast=1"}, "unknown option \"--fast\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"-h=1"}, "unknown option \"-h=1\""},  // only long options carry a value after '='
        {{"--mute=yes"}, "option \"--mute\" takes no value"},
        {{"--frame"}, "--frame needs a value"},
        {{"--data="}, "--data needs a folder"},
        {{"--data", ""}, "--data needs a folder"},
        {{"--frame", "10"}, "--frame takes WxH, each 1 to 4096 pixels, not \"10\""},
        {{"--renderer", "gl"}, "--renderer takes gpu or software, not \"gl\""},
    };
    for (const auto& [args, message] : cases) {
        Parsed p;
        const engine::Result<void> parsed = parse(args, p);
        ASSERT_FALSE(parsed) << message;
        EXPECT_EQ(parsed.error(), message);
    }
    Parsed p;
    EXPECT_EQ(parse({"--mute", "level2"}, p, false).error(), "unexpected argument \"level2\"");
}

TEST(CommandLineValues, FrameSizesAndClocks) {
    EXPECT_EQ(host::parseFrameSize("4096x1"), (host::FrameSize{4096, 1}));
    // Each side runs from 1 to 4096 and the whole text must match, so a zero, a sign, a leading
    // space or a third number is refused; 4097 is one past the end.
    for (const char* bad : {"750", "0x1334", "750x-1", "4097x10", "750x1334x2", " 750x1334", "x"})
        EXPECT_FALSE(host::parseFrameSize(bad)) << bad;

    // The digits after the point count millionths, so leading zeros matter: ".000042" is 42.
    // Without them only parseWallClockOrSeconds accepts the text.
    EXPECT_EQ(host::parseWallClock("1700000000.000042"), (host::WallClockReading{1700000000, 42}));
    EXPECT_EQ(host::parseWallClockOrSeconds("12"), (host::WallClockReading{12, 0}));
    EXPECT_EQ(host::parseWallClockOrSeconds("12.999999"), (host::WallClockReading{12, 999999}));
    EXPECT_FALSE(host::parseWallClock("12"));
    // "1.1000000" has seven fraction digits, one too many. 9223372036855 seconds is
    // 9223372036855000000 millionths, just over the signed 64-bit limit of 9223372036854775807.
    for (const char* bad : {"abc", "1.1000000", "-5.0", "5.", ".5", "9223372036855.0", "1.-1"}) {
        EXPECT_FALSE(host::parseWallClock(bad)) << bad;
        EXPECT_FALSE(host::parseWallClockOrSeconds(bad)) << bad;
    }
}

}  // namespace

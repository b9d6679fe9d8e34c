/*
 * Checks how the command line becomes an Options value or a one-line error. Good lines go through
 * parsed(), which reports a refusal as a test failure; the table of bad lines calls parseOptions()
 * directly, because there the error is the result wanted. Nothing is opened or started: only the
 * parsed values, the messages and the usage text are compared.
 */
#include <gtest/gtest.h>

#include "options.h"

namespace gridz::desktop {
namespace {

Options parsed(std::vector<std::string> args) {
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. The test goes on after a refusal, so default options stand in and the failed result
    // is never dereferenced.
    auto result = parseOptions(args);
    EXPECT_TRUE(result) << result.error();
    return result ? *result : Options{};
}

TEST(DesktopOptions, DefaultsWithNoArguments) {
    const Options o = parsed({});
    EXPECT_FALSE(o.dataFolder);
    EXPECT_FALSE(o.frame);
    EXPECT_FALSE(o.clock);
    EXPECT_TRUE(o.videoAvailable);
    // For the renderer this asks only whether a choice was made; with no argument it stays unset,
    // which leaves the default to be picked later.
    EXPECT_FALSE(o.mute || o.help || o.version || o.verbose || o.renderer);
}

TEST(DesktopOptions, RendererChoice) {
    EXPECT_EQ(parsed({"--renderer", "gpu"}).renderer, engine::RendererChoice::Gpu);
    EXPECT_EQ(parsed({"--renderer", "software"}).renderer, engine::RendererChoice::Software);
    EXPECT_EQ(parsed({"--renderer=software"}).renderer, engine::RendererChoice::Software);
}

TEST(DesktopOptions, ValuesInBothSpellings) {
    // The same settings, once as separate arguments and once joined by an equals sign, must parse
    // alike. The space in the folder name shows that a value is taken whole.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--data", "/tmp/g d", "--frame", "1080x1920", "--clock", "1700000000.000042", "--video", "no",
              "--mute"},
             {"--data=/tmp/g d", "--frame=1080x1920", "--clock=1700000000.000042", "--video=no", "--mute"}}) {
        const Options o = parsed(args);
        EXPECT_EQ(o.dataFolder, std::filesystem::path("/tmp/g d"));
        EXPECT_EQ(o.frame, (host::FrameSize{1080, 1920}));
        // The fraction is read as microseconds: .000042 gives 42.
        EXPECT_EQ(o.clock, (host::WallClockReading{1700000000, 42}));
        EXPECT_FALSE(o.videoAvailable);
        EXPECT_TRUE(o.mute);
    }
}

TEST(DesktopOptions, ClockWithoutMicroseconds) {
    EXPECT_EQ(parsed({"--clock", "12"}).clock, (host::WallClockReading{12, 0}));
    // Six digits are the most a fraction may have, so 999999 is its top value; the seven digits of
    // 1.1000000 are refused below.
    EXPECT_EQ(parsed({"--clock", "12.999999"}).clock, (host::WallClockReading{12, 999999}));
}

TEST(DesktopOptions, BadCommandLinesAreRefusedWithAMessageNamingTheProblem) {
    // Each row pairs a bad line with text its message must contain: the option's name where a
    // value is missing, empty or not allowed, otherwise the offending value itself.
    const struct {
        std::vector<std::string> args;
        std::string mentions;
    } cases[] = {
        {{"--fullscreen"}, "--fullscreen"},
        {{"level2"}, "level2"},
        {{"--data"}, "--data"},
        {{"--data="}, "--data"},
        {{"--frame", "750"}, "750"},
        {{"--frame", "0x1334"}, "0x1334"},
        {{"--frame", "750x-1"}, "750x-1"},
        {{"--frame", "99999x99999"}, "99999x99999"},
        {{"--frame", "750x1334x2"}, "750x1334x2"},
        {{"--frame", " 750x1334"}, "750x1334"},
        {{"--clock", "abc"}, "abc"},
        {{"--renderer", "vulkan"}, "vulkan"},
        {{"--renderer"}, "--renderer"},
        {{"--clock", "1.1000000"}, "1.1000000"},
        {{"--clock", "-5.0"}, "-5.0"},
        {{"--clock", "5."}, "5."},
        {{"--video", "maybe"}, "maybe"},
        {{"--video"}, "--video"},
        {{"--mute=yes"}, "--mute"},
        {{"--verbose=1"}, "--verbose"},
    };
    for (const auto& c : cases) {
        const auto result = parseOptions(c.args);
        // Fatal, because error() is read next and only a refused line has one.
        ASSERT_FALSE(result) << c.args.front();
        const std::string& message = result.error();
        EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
    }
}

TEST(DesktopOptions, HelpNamesEveryOption) {
    const std::string text = usage();
    for (const char* option : {"--data", "--frame", "--video", "--mute", "--verbose", "--clock", "--help",
                               "--version"})
        EXPECT_NE(text.find(option), std::string::npos) << option;
    EXPECT_TRUE(parsed({"--help"}).help);
    EXPECT_TRUE(parsed({"-h"}).help);
    EXPECT_TRUE(parsed({"--version"}).version);
    EXPECT_TRUE(parsed({"--verbose"}).verbose);
    // The short -v means verbose, not version.
    EXPECT_TRUE(parsed({"-v", "--mute"}).verbose);
}

}  // namespace
}  // namespace gridz::desktop

/*
 * Turns the arguments after the program's name into an Options value through a table whose rows
 * each write one setting. parseOptions starts from a default Options, so the initial values in the
 * struct serve as the defaults.
 */
#include "options.h"

#include "host/command_line.h"

namespace gridz::desktop {

namespace {

// The options, one row each, writing into `o`.
std::vector<host::Option> optionTable(Options& o) {
    using Renderer = engine::RendererChoice;
    // The two lambdas keep a reference to `o`, so the table must not outlive it.
    return {
        host::folder("--data", o.dataFolder),
        host::value("--frame", host::kFrameSizeForm, host::parseFrameSize,
                    [&o](host::FrameSize f) { o.frame = f; }),
        host::value("--clock", "S.U or S (seconds, then 0 to 999999 microseconds)", host::parseWallClockOrSeconds,
                    [&o](host::WallClockReading c) { o.clock = c; }),
        host::choice("--video", {{"yes", true}, {"no", false}}, o.videoAvailable),
        host::choice("--renderer", {{"gpu", Renderer::Gpu}, {"software", Renderer::Software}}, o.renderer),
        host::flag("--mute", o.mute),
        host::flag("--verbose", o.verbose, "-v"),
        host::flag("--help", o.help, "-h"),
        host::flag("--version", o.version),
    };
}

}  // namespace

engine::Result<Options> parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    // The views point into the strings of `arguments`, which must stay unchanged during the parse.
    const std::vector<std::string_view> args(arguments.begin(), arguments.end());
    if (engine::Result<void> parsed = host::parseArguments(args, optionTable(options)); !parsed) {
        return engine::fail(parsed.error());
    }
    return options;
}

}  // namespace gridz::desktop

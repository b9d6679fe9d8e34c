#include "options.h"

#include "host/command_line.h"

namespace gridz::desktop {

namespace {

// The options, one row each, writing into `o`.
std::vector<host::Option> optionTable(Options& o) {
    using Renderer = engine::RendererChoice;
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
    const std::vector<std::string_view> args(arguments.begin(), arguments.end());
    if (engine::Result<void> parsed = host::parseArguments(args, optionTable(options)); !parsed) {
        return engine::fail(parsed.error());
    }
    return options;
}

std::string usage() {
    return "usage: gridz [OPTION]...\n"
           "Play Gridz, the block puzzle, in a window. The game in progress is saved as you play.\n"
           "\n"
           "  --data DIR      keep the saved game and settings in DIR\n"
           "                  (default: $XDG_DATA_HOME/gridz, else ~/.local/share/gridz)\n"
           "  --frame WxH     lay the game out for a frame of W by H pixels; the window\n"
           "                  starts at that size, shrunk to fit the screen (default:\n"
           "                  750x1334, the window as large as fits, or where it was)\n"
           "  --video yes|no  whether a rewarded video is offered (default: yes)\n"
           "  --renderer R    draw with R: gpu or software (default: gpu where GL runs\n"
           "                  on a GPU, else software)\n"
           "  --mute          play without sound\n"
           "  --verbose, -v   also print the debug log lines (so does GRIDZ_LOG=debug)\n"
           "  --clock S.U     start as if the clock read S seconds and U microseconds\n"
           "                  (deals the same pieces every time; for tests)\n"
           "  --help, -h      show this help and exit\n"
           "  --version       show the version and exit\n"
           "\n"
           "Drag a piece from the tray onto the board with the mouse or a finger; a tap,\n"
           "or letting go over the tray, puts it back. Keys: 1, 2, 3 or Tab pick a piece,\n"
           "the arrows (or W A S D) move it, Return or Space drops it, Escape puts it\n"
           "back (or pauses), P pauses, M switches the sound. A game controller: the\n"
           "d-pad moves, A drops, B puts back, Start pauses.\n"
           "F11 or Alt+Enter toggles full screen; Ctrl+Q or closing the window quits.\n"
           "The window's place is kept in $XDG_CONFIG_HOME/gridz/window.conf (else\n"
           "~/.config/gridz). GRIDZ_RESOURCES names another Resources folder.\n";
}

}  // namespace gridz::desktop

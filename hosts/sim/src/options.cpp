#include "sim/options.h"

#include <climits>

#include "host/command_line.h"
#include "host/frame_size.h"
#include "host/text_numbers.h"

namespace sim {
namespace {

// The options, one row each, writing into `out`.
std::vector<host::Option> optionTable(CommandLine& out) {
    GameOptions& game = out.game;
    return {
        host::folder("--data", game.dataDir),
        host::value("--frame", host::kFrameSizeForm, host::parseFrameSize,
                    [&game](host::FrameSize f) {
                        game.frameWidth = f.width;
                        game.frameHeight = f.height;
                    }),
        host::value("--clock", "S.U (seconds, then 0 to 999999 microseconds)", host::parseWallClock,
                    [&game](WallClockReading c) { game.clock = c; }),
        host::choice("--video", {{"yes", true}, {"no", false}}, game.video),
        host::value("--set", "KEY=VALUE with a whole number or true/false", parseSetEntry,
                    [&game](engine::SettingsStore::Entry e) { game.sets.push_back(std::move(e)); }),
        host::flag("--help", out.help, "-h"),
        host::flag("--version", out.version),
    };
}

}  // namespace

std::optional<engine::SettingsStore::Entry> parseSetEntry(std::string_view text) {
    const auto equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    engine::SettingsStore::Entry entry;
    entry.key = std::string(text.substr(0, equals));
    const std::string_view value = text.substr(equals + 1);
    if (value == "true" || value == "false") {
        entry.type = engine::SettingsStore::Type::Boolean;
        entry.value = value == "true" ? 1 : 0;
        return entry;
    }
    const auto number = host::parseWhole(value, INT_MIN, INT_MAX);
    if (!number) return std::nullopt;
    entry.type = engine::SettingsStore::Type::Integer;
    entry.value = static_cast<int>(*number);
    return entry;
}

engine::Result<CommandLine> parseCommandLine(const std::vector<std::string_view>& args) {
    CommandLine out;
    const auto script = [&out](std::string_view argument) -> engine::Result<void> {
        if (out.script) return engine::fail("only one script may be given (\"" + std::string(argument) + "\" is a second)");
        out.script = std::filesystem::path(argument);
        return {};
    };
    if (engine::Result<void> parsed = host::parseArguments(args, optionTable(out), script); !parsed) {
        return engine::fail(parsed.error());
    }
    return out;
}

<<<<<<< HEAD
const char* usageText() {
    return "usage: gridz-sim [--data DIR] [--frame WxH] [--clock S.U] [--video yes|no]\n"
           "                 [--set KEY=VALUE]... [SCRIPT]\n"
           "Runs the game headless on a virtual clock, driven by SCRIPT (or standard input),\n"
           "one command a line:\n"
           "  down|move|up|cancel X Y    tap X Y    drag X1 Y1 X2 Y2 [N]    wait S\n"
           "  mouse | touch    the following touches come from a mouse / a finger (default)\n"
           "  key NAME         press and release a key, named as SDL names it:\n"
           "                   1 2 3 or Tab pick a tray piece, Left Right Up Down (or A D W S)\n"
           "                   move it, Return or Space drop it, Escape puts it back (or pauses),\n"
           "                   P pauses, M switches the sound\n"
           "  pad BUTTON       press and release a game-controller button: dpup dpdown dpleft\n"
           "                   dpright move, a drops (or picks), b puts back, start pauses,\n"
           "                   leftshoulder rightshoulder pick, back switches the sound\n"
           "  video yes|no    video-closed [thread]    background    foreground\n"
           "  snapshot FILE    state    quit\n"
           "  --data DIR       settings store folder (default: a temporary folder removed at exit)\n"
           "  --frame WxH      frame size in pixels (default 750x1334)\n"
           "  --clock S.U      wall clock for the random seed: S seconds, U microseconds\n"
           "  --video yes|no   the host's answer to \"hasVideoAd\" (default no)\n"
           "  --set KEY=VALUE  store entry written before start-up (whole number or true/false)\n"
           "  --help, -h       print this help and exit\n"
           "  --version        print the version and exit\n";
}

=======
>>>>>>> main
}  // namespace sim

#include "sim/options.h"

#include <climits>

#include "sim/text_numbers.h"

namespace sim {
namespace {

std::optional<std::pair<int, int>> parseFrame(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = parseWhole(text.substr(0, x), 1, kMaxFrameSide);
    const auto h = parseWhole(text.substr(x + 1), 1, kMaxFrameSide);
    if (!w || !h) return std::nullopt;
    return std::pair{static_cast<int>(*w), static_cast<int>(*h)};
}

std::optional<WallClockReading> parseClock(std::string_view text) {
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const auto seconds = parseWhole(text.substr(0, dot), 0, LONG_MAX / 1000000);
    const auto micros = parseWhole(text.substr(dot + 1), 0, 999999);
    if (!seconds || !micros) return std::nullopt;
    return WallClockReading{static_cast<long>(*seconds), static_cast<long>(*micros)};
}

// Applies one option that takes a value; returns the error text, empty when it was good.
std::string applyOption(std::string_view name, std::string_view value, CommandLine& out) {
    GameOptions& game = out.game;
    if (name == "--data") {
        if (value.empty()) return "--data needs a folder";
        game.dataDir = std::filesystem::path(value);
    } else if (name == "--frame") {
        const auto frame = parseFrame(value);
        if (!frame) return "--frame takes WxH, each 1 to 4096 pixels, not \"" + std::string(value) + "\"";
        game.frameWidth = frame->first;
        game.frameHeight = frame->second;
    } else if (name == "--clock") {
        const auto clock = parseClock(value);
        if (!clock) return "--clock takes S.U (seconds, then 0 to 999999 microseconds), not \"" +
                           std::string(value) + "\"";
        game.clock = clock;
    } else if (name == "--video") {
        if (value != "yes" && value != "no") return "--video takes yes or no, not \"" + std::string(value) + "\"";
        game.video = value == "yes";
    } else {  // --set
        const auto entry = parseSetEntry(value);
        if (!entry) return "--set takes KEY=VALUE with a whole number or true/false, not \"" +
                           std::string(value) + "\"";
        game.sets.push_back(*entry);
    }
    return {};
}

bool takesValue(std::string_view name) {
    return name == "--data" || name == "--frame" || name == "--clock" || name == "--video" ||
           name == "--set";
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
    const auto number = parseWhole(value, INT_MIN, INT_MAX);
    if (!number) return std::nullopt;
    entry.type = engine::SettingsStore::Type::Integer;
    entry.value = static_cast<int>(*number);
    return entry;
}

CommandLineResult parseCommandLine(const std::vector<std::string_view>& args) {
    CommandLine out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (takesValue(arg)) {
            if (i + 1 >= args.size()) return {std::nullopt, std::string(arg) + " needs a value"};
            if (auto error = applyOption(arg, args[++i], out); !error.empty()) return {std::nullopt, error};
        } else if (arg.size() > 1 && arg.front() == '-') {
            return {std::nullopt, "unknown option \"" + std::string(arg) + "\""};
        } else if (out.script) {
            return {std::nullopt, "only one script may be given (\"" + std::string(arg) + "\" is a second)"};
        } else {
            out.script = std::filesystem::path(arg);
        }
    }
    return {out, {}};
}

const char* usageText() {
    return "usage: gridz-sim [--data DIR] [--frame WxH] [--clock S.U] [--video yes|no]\n"
           "                 [--set KEY=VALUE]... [SCRIPT]\n"
           "Runs the game headless on a virtual clock, driven by SCRIPT (or standard input),\n"
           "one command a line:\n"
           "  down|move|up|cancel X Y    tap X Y    drag X1 Y1 X2 Y2 [N]    wait S\n"
           "  video yes|no    video-closed [thread]    background    foreground\n"
           "  snapshot FILE    state    quit\n"
           "  --data DIR       settings store folder (default: a temporary folder removed at exit)\n"
           "  --frame WxH      frame size in pixels (default 750x1334)\n"
           "  --clock S.U      wall clock for the random seed: S seconds, U microseconds\n"
           "  --video yes|no   the host's answer to \"hasVideoAd\" (default no)\n"
           "  --set KEY=VALUE  store entry written before start-up (whole number or true/false)\n"
           "  --version        print the version and exit\n";
}

}  // namespace sim

/*
 * Turns the program's arguments into a CommandLine. optionTable ties each option to its parser and
 * to its place in the result, host::parseArguments applies that table, and the script callback
 * takes the argument that is not an option as the path. The rows write through references, so the
 * CommandLine must outlive the table.
 */
#include "sim/options.h"

#include <climits>

#include "host/command_line.h"
#include "host/frame_size.h"
#include "host/text_numbers.h"

namespace sim {
namespace {

// The options, one row each, writing into `out`.
std::vector<host::Option> optionTable(CommandLine& out) {
    // The lambdas below capture this reference; it leads into the caller's `out`, so they stay
    // valid after this function returns.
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

// Splits at the first '=' and needs a key before it: "level=12" gives the integer 12 and
// "sound=false" a boolean 0, while "level" and "=5" give nothing.
std::optional<engine::SettingsStore::Entry> parseSetEntry(std::string_view text) {
    const auto equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    engine::SettingsStore::Entry entry;
    entry.key = std::string(text.substr(0, equals));
    const std::string_view value = text.substr(equals + 1);
    // Only these two words make a boolean; "sound=1" is stored as an integer.
    if (value == "true" || value == "false") {
        entry.type = engine::SettingsStore::Type::Boolean;
        entry.value = value == "true" ? 1 : 0;
        return entry;
    }
    // The limits are those of int, so the cast below loses nothing.
    const auto number = host::parseWhole(value, INT_MIN, INT_MAX);
    if (!number) return std::nullopt;
    entry.type = engine::SettingsStore::Type::Integer;
    entry.value = static_cast<int>(*number);
    return entry;
}

engine::Result<CommandLine> parseCommandLine(const std::vector<std::string_view>& args) {
    CommandLine out;
    const auto script = [&out](std::string_view argument) -> engine::Result<void> {
        // Tests whether a path was given, not whether it is empty, so an empty first argument also
        // counts as the script.
        if (out.script) return engine::fail("only one script may be given (\"" + std::string(argument) + "\" is a second)");
        out.script = std::filesystem::path(argument);
        return {};
    };
    if (engine::Result<void> parsed = host::parseArguments(args, optionTable(out), script); !parsed) {
        return engine::fail(parsed.error());
    }
    return out;
}

}  // namespace sim

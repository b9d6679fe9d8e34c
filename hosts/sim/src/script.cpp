/*
 * Turns the script's text into a list of commands without running any. parseScript cuts the text
 * into lines and counts them, and parseScriptLine looks up the first word in kGrammar. After that
 * key, pad and snapshot take the rest of the line as one string, while readArguments checks the
 * separate words of the other commands. The first bad line ends the parse and drops what was read,
 * so the caller gets the whole script or an error.
 */
#include "sim/script.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/input.h"
#include "engine/log.h"
#include "host/text_numbers.h"

namespace sim {
namespace {

// Holding '\r' lets lines that end in CR LF parse like the others; '\n' is not needed because
// parseScript cuts there.
constexpr std::string_view kSpace = " \t\r\f\v";

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(kSpace);
    // A text of nothing but spaces leaves here, so the search for the last character below always
    // finds one.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> words;
    // Trimming on every turn swallows runs of spaces, so no empty word is produced. The words are
    // views into the caller's text and last only as long as it does.
    while (!(text = trim(text)).empty()) {
        const auto end = std::min(text.find_first_of(kSpace), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

struct Grammar {
    std::string_view name;
    CommandKind kind;
    std::string_view usage;
};

// The whole first word must match, so "video" does not catch "video-closed" and the order of the
// rows does not matter. The limits in the usage texts are written by hand, beside kMaxDragSteps
// and kMaxWaitSeconds, which are the ones enforced.
constexpr std::array kGrammar{
    Grammar{"down", CommandKind::Down, "down X Y"},
    Grammar{"move", CommandKind::Move, "move X Y"},
    Grammar{"up", CommandKind::Up, "up X Y"},
    Grammar{"cancel", CommandKind::Cancel, "cancel X Y"},
    Grammar{"tap", CommandKind::Tap, "tap X Y"},
    Grammar{"drag", CommandKind::Drag, "drag X1 Y1 X2 Y2 [N], N from 1 to 1000"},
    Grammar{"mouse", CommandKind::Mouse, "mouse"},
    Grammar{"touch", CommandKind::Touch, "touch"},
    Grammar{"key", CommandKind::Key, "key NAME, a key as SDL names it (Left, Return, Space, Escape, Tab, 1, P...)"},
    Grammar{"pad", CommandKind::Pad, "pad BUTTON, a game-controller button (dpup, dpdown, dpleft, dpright, a, b, start...)"},
    Grammar{"wait", CommandKind::Wait, "wait S, S from 0 to 3600 seconds"},
    Grammar{"video", CommandKind::Video, "video yes|no"},
    Grammar{"video-closed", CommandKind::VideoClosed, "video-closed [thread]"},
    Grammar{"background", CommandKind::Background, "background"},
    Grammar{"foreground", CommandKind::Foreground, "foreground"},
    Grammar{"snapshot", CommandKind::Snapshot, "snapshot FILE"},
    Grammar{"state", CommandKind::State, "state"},
    Grammar{"quit", CommandKind::Quit, "quit"},
};

std::optional<engine::Vec2> point(std::string_view x, std::string_view y) {
    const auto px = host::parseDecimal(x);
    const auto py = host::parseDecimal(y);
    if (!px || !py) return std::nullopt;
    return engine::Vec2(static_cast<float>(*px), static_cast<float>(*py));
}

// Fills the command's arguments from the words after the name; false when they do not fit.
bool readArguments(const std::vector<std::string_view>& args, Command& c) {
    // The caller must have set c.kind. On false the command may be partly filled, and the caller
    // throws it away.
    switch (c.kind) {
        case CommandKind::Down: case CommandKind::Move: case CommandKind::Up:
        case CommandKind::Cancel: case CommandKind::Tap: {
            if (args.size() != 2) return false;
            const auto p = point(args[0], args[1]);
            if (p) c.from = *p;
            return p.has_value();
        }
        case CommandKind::Drag: {
            if (args.size() != 4 && args.size() != 5) return false;
            const auto a = point(args[0], args[1]);
            const auto b = point(args[2], args[3]);
            if (!a || !b) return false;
            c.from = *a;
            c.to = *b;
            // Without a fifth word the drag keeps Command's default of 8 moves.
            if (args.size() == 4) return true;
            const auto steps = host::parseWhole(args[4], 1, kMaxDragSteps);
            if (steps) c.steps = static_cast<int>(*steps);
            return steps.has_value();
        }
        case CommandKind::Wait: {
            const auto s = args.size() == 1 ? host::parseDecimal(args[0]) : std::nullopt;
            // An empty `s` stands for a wrong number of words as well as for a bad number. Both
            // limits are allowed, so "wait 0" and "wait 3600" pass.
            if (!s || *s < 0 || *s > kMaxWaitSeconds) return false;
            c.seconds = *s;
            return true;
        }
        case CommandKind::Video:
            c.flag = args.size() == 1 && args[0] == "yes";
            return args.size() == 1 && (args[0] == "yes" || args[0] == "no");
        case CommandKind::VideoClosed:
            // Any single word sets the flag, but the next line accepts only "thread".
            c.flag = args.size() == 1;
            return args.empty() || (args.size() == 1 && args[0] == "thread");
        case CommandKind::Snapshot:
            return false;  // takes the rest of the line; handled by the caller
        default:
            // Reached by the commands that take no words, such as mouse, state and quit; key and
            // pad never come here, as the caller handles them.
            return args.empty();
    }
}

}  // namespace

LineResult parseScriptLine(std::string_view text, int line) {
    text = trim(text);
    // A comment needs its own line: in "tap 1 2 # x" the mark and the x count as arguments, and
    // four words do not fit tap. An empty result means neither a command nor an error.
    if (text.empty() || text.front() == '#') return {};
    // The trimmed text is not empty, so there is at least one word and words[0] exists.
    const auto words = split(text);
    const auto grammar = std::find_if(kGrammar.begin(), kGrammar.end(),
                                      [&](const Grammar& g) { return g.name == words[0]; });
    if (grammar == kGrammar.end()) return {std::nullopt, "unknown command \"" + std::string(words[0]) + "\""};
    Command command;
    command.kind = grammar->kind;
    command.line = line;
    // Key names may hold a space ("Keypad Enter"): the name is the rest of the line.
    if (command.kind == CommandKind::Key || command.kind == CommandKind::Pad) {
        command.name = std::string(trim(text.substr(words[0].size())));
        const bool known = command.kind == CommandKind::Key ? engine::isKeyName(command.name)
                                                            : engine::isPadButtonName(command.name);
        if (!known) {
            return {std::nullopt, "unknown " + std::string(command.kind == CommandKind::Key ? "key" : "button") +
                                      " \"" + command.name + "\": expected " + std::string(grammar->usage)};
        }
        return {command, {}};
    }
    if (command.kind == CommandKind::Snapshot) {
        // Spaces inside the name are kept and quotes are not removed: "snapshot my shot.png"
        // writes to "my shot.png".
        command.file = std::string(trim(text.substr(words[0].size())));
        if (command.file.empty()) return {std::nullopt, "snapshot needs a file: snapshot FILE"};
        return {command, {}};
    }
    const std::vector<std::string_view> args(words.begin() + 1, words.end());
    if (!readArguments(args, command)) {
        return {std::nullopt, "bad arguments to " + std::string(grammar->name) + ": expected " +
                                  std::string(grammar->usage)};
    }
    return {command, {}};
}

engine::Result<Script> parseScript(std::string_view text, std::string_view name) {
    Script script;
    int line = 0;
    while (!text.empty()) {
        ++line;
        // The last line may lack a newline; its end is then the end of the text.
        const auto end = std::min(text.find('\n'), text.size());
        LineResult parsed = parseScriptLine(text.substr(0, end), line);
        // Skips the newline too, but not past the end: for a final "quit" `end` is 4 and 4
        // characters go, not 5. A newline at the very end therefore starts no further line.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Printable already, so that a control byte in the name shows as \xHH, not as a space.
        if (!parsed.error.empty()) {
            return engine::fail(engine::printable(std::string(name) + ":" + std::to_string(line) + ": " + parsed.error));
        }
        // Blank and comment lines add nothing but were counted, so each command's line number
        // matches the script as written.
        if (parsed.command) script.push_back(std::move(*parsed.command));
    }
    return script;
}

}  // namespace sim

#include "options.h"

#include <charconv>
#include <functional>
#include <map>

namespace gridz::desktop {

namespace {

// A whole number in [low, high], nothing else.
template <class Int>
std::optional<Int> parseNumber(std::string_view text, Int low, Int high) {
    Int value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<FrameSize> parseFrame(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = parseNumber(text.substr(0, x), 1, kMaxFrameSide);
    const auto h = parseNumber(text.substr(x + 1), 1, kMaxFrameSide);
    if (!w || !h) return std::nullopt;
    return FrameSize{*w, *h};
}

// "S" or "S.U": S seconds and U microseconds (0..999999).
std::optional<WallClock> parseClock(std::string_view text) {
    const auto dot = text.find('.');
    const auto s = parseNumber<long>(text.substr(0, dot), 0, 1L << 40);
    if (!s) return std::nullopt;
    if (dot == std::string_view::npos) return WallClock{*s, 0};
    const auto u = parseNumber<long>(text.substr(dot + 1), 0, 999999);
    if (!u) return std::nullopt;
    return WallClock{*s, *u};
}

using Setter = std::function<std::optional<std::string>(Options&, const std::string&)>;

// Options that take a value; each setter answers an error message or nothing.
const std::map<std::string, Setter, std::less<>>& valueOptions() {
    static const std::map<std::string, Setter, std::less<>> table{
        {"--data", [](Options& o, const std::string& v) -> std::optional<std::string> {
             if (v.empty()) return "--data needs a folder";
             o.dataFolder = v;
             return std::nullopt;
         }},
        {"--frame", [](Options& o, const std::string& v) -> std::optional<std::string> {
             o.frame = parseFrame(v);
             if (!o.frame) return "--frame wants WIDTHxHEIGHT in pixels (1 to 4096 each), not '" + v + "'";
             return std::nullopt;
         }},
        {"--clock", [](Options& o, const std::string& v) -> std::optional<std::string> {
             o.clock = parseClock(v);
             if (!o.clock) return "--clock wants SECONDS.MICROSECONDS, not '" + v + "'";
             return std::nullopt;
         }},
        {"--video", [](Options& o, const std::string& v) -> std::optional<std::string> {
             if (v != "yes" && v != "no") return "--video wants yes or no, not '" + v + "'";
             o.videoAvailable = v == "yes";
             return std::nullopt;
         }},
        {"--renderer", [](Options& o, const std::string& v) -> std::optional<std::string> {
             if (v != "gpu" && v != "software") return "--renderer wants gpu or software, not '" + v + "'";
             o.softwareRenderer = v == "software";
             return std::nullopt;
         }},
    };
    return table;
}

std::optional<std::string> applyFlag(Options& options, std::string_view flag) {
    if (flag == "--mute") options.mute = true;
    else if (flag == "--help" || flag == "-h") options.help = true;
    else if (flag == "--version") options.version = true;
    else return "unknown option '" + std::string(flag) + "' (see gridz --help)";
    return std::nullopt;
}

}  // namespace

std::variant<Options, ParseError> parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!argument.starts_with("-"))
            return ParseError{"unexpected argument '" + argument + "' (see gridz --help)"};
        const auto equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const auto setter = valueOptions().find(name);
        if (setter == valueOptions().end()) {
            if (equals != std::string::npos) return ParseError{"option '" + name + "' takes no value"};
            if (auto error = applyFlag(options, argument)) return ParseError{*error};
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return ParseError{name + " needs a value (see gridz --help)"};
        }
        if (auto error = setter->second(options, value)) return ParseError{*error};
    }
    return options;
}

std::string usage() {
    return "Usage: gridz [OPTION]...\n"
           "Play Gridz, the block puzzle, in a window. The game in progress is saved as you play.\n"
           "\n"
           "  --data DIR      keep the saved game and settings in DIR\n"
           "                  (default: $XDG_DATA_HOME/gridz, else ~/.local/share/gridz)\n"
           "  --frame WxH     lay the game out for a frame of W by H pixels; the window\n"
           "                  starts at that size, shrunk to fit the screen (default:\n"
           "                  750x1334, the window as large as fits, or where it was)\n"
           "  --video yes|no  whether a rewarded video is offered (default: yes)\n"
           "  --renderer R    draw with R: gpu (the default; software where no GPU\n"
           "                  context can be had) or software\n"
           "  --mute          play without sound\n"
           "  --clock S.U     start as if the clock read S seconds and U microseconds\n"
           "                  (deals the same pieces every time; for tests)\n"
           "  --help          show this help and exit\n"
           "  --version       show the version and exit\n"
           "\n"
           "Drag a piece from the tray onto the board with the mouse or a finger.\n"
           "F11 or Alt+Enter toggles full screen; Escape or Ctrl+Q closes the window.\n"
           "The window's place is kept in $XDG_CONFIG_HOME/gridz/window.conf (else\n"
           "~/.config/gridz). GRIDZ_RESOURCES names another Resources folder.\n";
}

}  // namespace gridz::desktop

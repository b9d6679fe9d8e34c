#pragma once
// The simulator's script: one command a line, parsed before anything runs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/result.h"

namespace sim {

enum class CommandKind {
    Down, Move, Up, Cancel, Tap, Drag, Mouse, Touch, Key, Pad, Wait, Video, VideoClosed, Background,
    Foreground, Snapshot, State, Quit,
};

struct Command {
    CommandKind kind = CommandKind::Quit;
    int line = 0;              // 1-based line of the script
    engine::Vec2 from;         // the point of a touch command; a drag's start
    engine::Vec2 to;           // a drag's end
    int steps = 8;             // a drag's moves
    double seconds = 0;        // wait
    bool flag = false;         // video yes; video-closed from a thread
    std::string file;          // snapshot
    std::string name;          // key NAME, pad BUTTON
};

inline constexpr double kMaxWaitSeconds = 3600;
inline constexpr int kMaxDragSteps = 1000;

struct LineResult {
    std::optional<Command> command;  // none for a blank or comment line, or on error
    std::string error;               // set when the line is bad
};

using Script = std::vector<Command>;

LineResult parseScriptLine(std::string_view text, int line);
// Every command of the script `name`, or the first bad line as "NAME:LINE: why" (blank and
// comment lines counted).
engine::Result<Script> parseScript(std::string_view text, std::string_view name);

}  // namespace sim

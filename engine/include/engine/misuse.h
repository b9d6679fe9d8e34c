#pragma once
// A call that breaks the engine's rules (a child that already has a parent, an action run twice,
// a null scene) is refused and logged as an error. In Debug and sanitizer builds it also stops
// the program, so that no test passes while the engine reports misuse; release builds go on.
#include <functional>
#include <string_view>

namespace engine {

// Logs `what` as an error (tag "engine"), then, where this build stops on misuse and no handler
// is set, aborts.
void misuse(std::string_view what);

// Whether misuse stops the program in this build (Debug, or built with a sanitizer).
bool misuseStops();

// Called after the log line in place of the stop, for a test that provokes misuse on purpose.
// An empty function restores the default. Returns the handler it replaces.
using MisuseHandler = std::function<void(std::string_view what)>;
MisuseHandler setMisuseHandler(MisuseHandler handler);

}  // namespace engine

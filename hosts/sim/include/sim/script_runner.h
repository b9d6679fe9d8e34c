#pragma once
// Runs parsed script commands against a harness, printing `state` lines.
#include <ostream>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "sim/harness.h"
#include "sim/script.h"

namespace sim {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 2;

// Runs until `quit` or the end; a command that fails (a snapshot that cannot be written) stops
// the run with "<name>:<line>: message" on `err` and exit status 2.
int runScript(SimHarness& harness, const std::vector<Command>& commands, std::ostream& out,
              std::ostream& err, std::string_view scriptName);

// What the run does after a command that succeeded.
enum class Next { Continue, Stop };

// Runs one command: `quit` answers Stop; a command that failed says why.
engine::Result<Next> runCommand(SimHarness& harness, const Command& command, std::ostream& out);

}  // namespace sim

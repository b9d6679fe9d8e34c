#pragma once
// Reads the lines gridz-sim prints for `state` back into the fields the crash test compares:
// board, cell centres, tray, score label and store. A line cut short by a kill reads as nothing.
#include <optional>
#include <string_view>

#include "sim/state.h"

namespace monkey {

std::optional<sim::State> parseStateLine(std::string_view line);

}  // namespace monkey

#pragma once
// The simulator's names for the game state that the hosts' toolkit reads and prints.
#include "host/state.h"

namespace sim {

using host::ButtonCentres;
using host::fromJson;
using host::kCells;
using host::OverState;
using host::PauseState;
using host::PopupState;
using host::readGame;
using host::State;
using host::toJson;
using host::TrayPieceState;

}  // namespace sim

#pragma once
// The game as the store holds it: the board keys, the tray keys and the last score.
#include <array>
#include <string>

#include "host/state.h"

class pavoTetrisLayer;

namespace engine {
class SettingsStore;
}

namespace monkey {

struct SavedGame {
    std::array<int, host::kCells> board{};  // index i * 10 + j
    std::array<int, 3> tray{};             // store index 0..2 (slot - 1)
    int lastScore = 0;
    bool operator==(const SavedGame&) const = default;
    bool hasBoard() const;
    // A game resumes when it has a stored cell, a stored score or a stored tray (a new deal).
    bool inProgress() const {
        return hasBoard() || lastScore != 0 || tray != std::array<int, 3>{};
    }
};

// What the store's keys hold now (absent keys read 0, as the game reads them).
SavedGame readStored(const engine::SettingsStore& store);
SavedGame readStored(const host::State& state);
// What a save of the board layer writes now: its board once the pending lines have cleared, its
// tray, and `score` with the points of the pop-ups still running.
SavedGame fromLayer(const pavoTetrisLayer& layer, int score);
// A readable difference of two stored games, empty when they are equal.
std::string describeDifference(const SavedGame& expected, const SavedGame& actual);

}  // namespace monkey

#pragma once
// Scenario support: a game started through the simulator harness on a store laid out by entries,
// and the moves a player makes, expressed with the positions the game reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/harness.h"
#include "host/state.h"
#include "support/scratch_folder.h"

namespace scenario {

using Entries = std::vector<engine::SettingsStore::Entry>;

// A stored board drawn as 10 rows, top row (j = 9) first, column i = 0 at the left: '.' is empty,
// '1' to '9' are those piece types, 'a' is 10 and 'b' is 11.
using BoardRows = std::array<std::string_view, 10>;

Entries boardEntries(const BoardRows& rows);
// The tray slots 1 to 3 (store indices 0 to 2); 0 leaves a slot empty.
Entries trayEntries(std::array<int, 3> types);
Entries integer(std::string key, int value);
Entries boolean(std::string key, bool value);
Entries join(std::initializer_list<Entries> parts);

// The stored board as the state's store shows it, 100 values with index i * 10 + j.
std::array<int, 100> storedBoard(const host::State& state);
std::array<int, 3> storedTray(const host::State& state);

// Tray types as the state shows them, slot by slot (0 for an empty slot).
std::array<int, 3> trayTypes(const host::State& state);

class HarnessGameTest : public ::testing::Test {
protected:
    // The store folder outlives restarts of the game within one test.
    host::TempFolder data = testing_support::scratchFolder();
    std::unique_ptr<sim::SimHarness> game;

    sim::GameOptions options(Entries sets = {}, bool video = false) const;
    void start(Entries sets = {}, bool video = false);
    void start(const sim::GameOptions& options);
    // A new process start on the same store.
    void restartApp();
    host::State state() { return game->state(); }

    // Drags the piece of `slot` so that its reference point lands on cell (i, j) and lifts it.
    void dropSlot(int slot, int i, int j);
    // Touches the centre of a button the state reports.
    void press(const std::optional<engine::Vec2>& centre);
};

}  // namespace scenario

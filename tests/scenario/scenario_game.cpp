/*
 * Turns small drawings and numbers into store entries, starts a game on them and plays it through
 * the positions it reports. Entries made by the builders are joined and handed to start, which
 * puts them into the options with the fixture's folder and a pinned clock. Moves and presses then
 * go to the running harness, so start has to come first. The readers turn the stored keys and the
 * tray back into arrays a test can compare.
 */
#include "scenario_game.h"

#include <algorithm>
#include <stdexcept>

namespace scenario {
namespace {

using Entry = engine::SettingsStore::Entry;
using Type = engine::SettingsStore::Type;

// Any other character, '.' among them, counts as an empty cell, so a mistyped drawing gives a gap
// and no error.
int cellType(char c) {
    if (c >= '1' && c <= '9') return c - '0';
    if (c == 'a') return 10;
    if (c == 'b') return 11;
    return 0;
}

// A piece is held this far above the finger.
constexpr float kLift = 150.0f;

}  // namespace

// Drawings start with the top row, so j = 0 reads rows[9]. Short rows are filled up with 0, and
// all 100 cells are written, which also overwrites a board left in the same folder.
Entries boardEntries(const BoardRows& rows) {
    Entries out;
    for (int j = 0; j < 10; ++j) {
        const std::string_view row = rows[static_cast<std::size_t>(9 - j)];
        for (int i = 0; i < 10; ++i) {
            const int type = i < static_cast<int>(row.size()) ? cellType(row[static_cast<std::size_t>(i)]) : 0;
            out.push_back({"user_data_game_" + std::to_string(i) + "_" + std::to_string(j), Type::Integer, type});
        }
    }
    return out;
}

Entries trayEntries(std::array<int, 3> types) {
    Entries out;
    for (int k = 0; k < 3; ++k) out.push_back({"user_data_bottom_" + std::to_string(k), Type::Integer, types[k]});
    return out;
}

Entries integer(std::string key, int value) { return {{std::move(key), Type::Integer, value}}; }
// The entry's value is a number, so true is written as 1 and false as 0, with the type telling it
// from an integer.
Entries boolean(std::string key, bool value) { return {{std::move(key), Type::Boolean, value ? 1 : 0}}; }

Entries join(std::initializer_list<Entries> parts) {
    Entries out;
    for (const Entries& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A missing key reads as 0, the same as an empty cell. Cell (5, 4) ends up at index 54, the order
// the state's own board uses.
std::array<int, 100> storedBoard(const host::State& state) {
    std::array<int, 100> out{};
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            out[static_cast<std::size_t>(i * 10 + j)] =
                state.stored("user_data_game_" + std::to_string(i) + "_" + std::to_string(j)).value_or(0);
    return out;
}

std::array<int, 3> storedTray(const host::State& state) {
    std::array<int, 3> out{};
    for (int k = 0; k < 3; ++k) out[k] = state.stored("user_data_bottom_" + std::to_string(k)).value_or(0);
    return out;
}

// Pieces are placed by their slot number and not by their order in the list, so a used slot stays
// 0.
std::array<int, 3> trayTypes(const host::State& state) {
    std::array<int, 3> out{};
    for (const auto& piece : state.tray)
        if (piece.slot >= 1 && piece.slot <= 3) out[static_cast<std::size_t>(piece.slot - 1)] = piece.type;
    return out;
}

sim::GameOptions HarnessGameTest::options(Entries sets, bool video) const {
    sim::GameOptions o;
    o.dataDir = data.path();
    o.clock = sim::WallClockReading{1700000000, 123456};
    o.video = video;
    o.sets = std::move(sets);
    return o;
}

void HarnessGameTest::start(Entries sets, bool video) { start(options(std::move(sets), video)); }

void HarnessGameTest::start(const sim::GameOptions& o) {
    // The old game is destroyed before the new one starts, so two never run on the same folder. If
    // the start fails, game stays null.
    game.reset();
    engine::Result<std::unique_ptr<sim::SimHarness>> started = sim::SimHarness::start(o);
    // Thrown rather than asserted: the test body must not go on without a game.
    if (!started) throw std::runtime_error(started.error());
    game = std::move(*started);
}

void HarnessGameTest::restartApp() {
    if (engine::Result<void> restarted = game->restart(); !restarted) throw std::runtime_error(restarted.error());
}

// The drag ends 150 below the cell because the piece hangs that far above the finger. A missing
// piece fails the test, but the assertion returns only from this helper.
void HarnessGameTest::dropSlot(int slot, int i, int j) {
    const host::State s = state();
    const auto piece = s.traySlot(slot);
    ASSERT_TRUE(piece.has_value()) << "no piece in slot " << slot;
    const engine::Vec2 target = s.cellCentre(i, j) - engine::Vec2(0, kLift);
    game->drag(piece->position, target);
}

void HarnessGameTest::press(const std::optional<engine::Vec2>& centre) {
    ASSERT_TRUE(centre.has_value());
    game->tap(*centre);
}

}  // namespace scenario

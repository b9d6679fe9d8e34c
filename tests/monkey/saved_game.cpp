/*
 * Builds a SavedGame from the engine's store, from a host state or from the live board layer, so
 * that describeDifference can compare any two of them. The two readStored overloads share readWith
 * and differ only in the lookup they pass it, which keeps the key names in one place. fromLayer
 * uses no keys: it works out from the game's objects what a save would write.
 */
#include "saved_game.h"

#include <algorithm>

#include "engine/settings.h"
#include "pavoTetrisLayer.h"

namespace monkey {
namespace {

// The tens digit is i and the units digit is j, so index 90 gives user_data_game_9_0, the cell in
// column 9 of row 0.
std::string cellKey(int index) {
    return "user_data_game_" + std::to_string(index / 10) + "_" + std::to_string(index % 10);
}

std::string trayKey(int index) { return "user_data_bottom_" + std::to_string(index); }

constexpr const char* kLastScoreKey = "usaer_data_last_score";

template <class Read>
SavedGame readWith(Read read) {
    SavedGame game;
    for (int k = 0; k < host::kCells; ++k) game.board[static_cast<std::size_t>(k)] = read(cellKey(k));
    for (int k = 0; k < 3; ++k) game.tray[static_cast<std::size_t>(k)] = read(trayKey(k));
    game.lastScore = read(kLastScoreKey);
    return game;
}

std::string listOf(const auto& values) {
    std::string out;
    for (int v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

}  // namespace

bool SavedGame::hasBoard() const {
    return std::ranges::any_of(board, [](int v) { return v != 0; });
}

SavedGame readStored(const engine::SettingsStore& store) {
    return readWith([&](const std::string& key) { return store.getInteger(key, 0); });
}

SavedGame readStored(const host::State& state) {
    return readWith([&](const std::string& key) { return state.stored(key).value_or(0); });
}

SavedGame fromLayer(const pavoTetrisLayer& layer, int score) {
    SavedGame game;
    for (int k = 0; k < host::kCells; ++k) {
        const int i = k / 10;
        const int j = k % 10;
        // A cell in a completed line keeps its value on the layer until the line goes, so it has
        // to be read as 0 ahead of time.
        game.board[static_cast<std::size_t>(k)] = layer.isClearing(i, j) ? 0 : layer.getBoardValue(i, j);
    }
    for (const auto& piece : layer.getTrayList()) {
        // The tag decides the place, not the position in the list: tags 1 to 3 fill entries 0 to
        // 2. A null piece reads as tag 0 and is skipped like any tag out of range, which leaves
        // its entry at 0.
        const int slot = piece ? piece->getTag() : 0;
        if (slot >= 1 && slot <= 3) game.tray[static_cast<std::size_t>(slot - 1)] = piece->getTetrisType();
    }
    // With a score of 8 and a pop-up of 10 still running, this gives 18.
    game.lastScore = score + layer.getPendingPoints();
    return game;
}

std::string describeDifference(const SavedGame& expected, const SavedGame& actual) {
    std::string out;
    for (int k = 0; k < host::kCells; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (expected.board[i] != actual.board[i])
            out += " " + cellKey(k) + "=" + std::to_string(actual.board[i]) + " (expected " +
                   std::to_string(expected.board[i]) + ")";
    }
    // Cells are reported one by one, but the tray as a whole, because a new deal can change all
    // three entries together.
    if (expected.tray != actual.tray) out += " tray=" + listOf(actual.tray) + " (expected " + listOf(expected.tray) + ")";
    if (expected.lastScore != actual.lastScore)
        out += " last score=" + std::to_string(actual.lastScore) + " (expected " + std::to_string(expected.lastScore) + ")";
    return out;
}

}  // namespace monkey

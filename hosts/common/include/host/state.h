#pragma once
// What `state` reports, read from the running game (positions in world design points).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/settings.h"

class pavoGameScene;

namespace host {

struct TrayPieceState {
    int slot = 0;               // the piece's tag
    int type = 0;
    engine::Vec2 position;
    float scale = 0;
    engine::Vec2 rest;          // where it returns after a drop that does not fit
};

struct PauseState {
    bool shown = false;
    std::string scoreLabel;
    bool soundOnVisible = false;
    bool soundOffVisible = false;
};

struct OverState {
    bool shown = false;
    std::string scoreLabel;
    std::string bestLabel;
    bool newMark = false;
};

// Each button's centre now; none when the game has no such button.
struct ButtonCentres {
    std::optional<engine::Vec2> pause, resume, soundOn, soundOff, pauseRestart, overRestart, video;
};

struct PopupState {
    std::string text;
    engine::Vec2 position;
    float scale = 1;
    int opacity = 255;
};

inline constexpr int kCells = 100;

struct State {
    double time = 0;
    std::string scoreLabel;
    std::string bestLabel;
    std::array<int, kCells> board{};          // index i * 10 + j
    std::array<engine::Vec2, kCells> cells{}; // cell centres, same index
    std::vector<TrayPieceState> tray;
    std::optional<int> selected;
    std::vector<int> highlight;               // cells lit by the completion preview
    std::vector<int> previews;
    bool gameOver = false;
    PauseState pause;
    OverState over;
    bool videoPanel = false;
    ButtonCentres buttons;
    std::vector<engine::SettingsStore::Entry> store;
    std::vector<std::string> sounds;
    std::vector<std::string> host;
    std::vector<std::string> log;
    std::vector<PopupState> popups;

    int cell(int i, int j) const { return board[static_cast<std::size_t>(i * 10 + j)]; }
    engine::Vec2 cellCentre(int i, int j) const { return cells[static_cast<std::size_t>(i * 10 + j)]; }
    // The stored entry's value (booleans as 0 or 1), none when the key is absent.
    std::optional<int> stored(std::string_view key) const;
    // The tray piece in `slot`, none when that slot is empty.
    std::optional<TrayPieceState> traySlot(int slot) const;
};

// Fills the fields that belong to the game scene (labels, board, tray, overlays, buttons, pop-ups).
void readGame(const pavoGameScene& scene, State& out);
// One JSON object on one line, fields in the contract's order; the store's entries are written as
// the store gives them (each key once, sorted), in time linear in their number.
std::string toJson(const State& state);
// A line that toJson wrote, read back; nothing when it is not such a line (cut short, say).
std::optional<State> fromJson(std::string_view line);

}  // namespace host

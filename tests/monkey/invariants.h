#pragma once
// What must hold after every monkey step, read from the state and the running scene.
#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "saved_game.h"
#include "host/state.h"

class pavoGameScene;

namespace monkey {

struct NodeCensus;
using Faults = std::vector<std::string>;

class InvariantChecker {
public:
    // After each start of the game: the resumed game must be the stored one (`stored`, read from
    // the store before start-up), or a new game when the stored board is empty.
    Faults onStart(const host::State& state, const pavoGameScene& scene, const SavedGame& stored);
    // What a step was: a touch going down (the only moment a button acts), and the log lines the
    // game wrote during it.
    struct StepFacts {
        bool press = false;
        std::vector<std::string> lines;
    };
    // After every step. `expected` is the stored game of the last save or reset.
    Faults check(const host::State& state, const pavoGameScene& scene, const SavedGame& expected,
                 const StepFacts& step);
    // A touch ended at virtual time `time` (a drop may have started pop-ups then).
    void touchEnded(double time) { lastTouchEnd_ = time; }

    int gamesPlayed() const { return games_; }

private:
    void checkBoard(const host::State& state, Faults& out) const;
    void checkTray(const host::State& state, Faults& out) const;
    void checkScores(const host::State& state, Faults& out);
    void checkOverlays(const pavoGameScene& scene, const NodeCensus& census, Faults& out) const;
    void checkNodes(const host::State& state, const NodeCensus& census, Faults& out) const;
    void countGames(const host::State& state);
    void checkGameOver(const host::State& state, Faults& out);
    void checkRestart(const host::State& state, const StepFacts& step, Faults& out);
    void checkRemovedCells(const host::State& state, Faults& out);
    void startGameRecord(const host::State& state);

    // The label rule: at scene entry the label may show the last score instead of the score,
    // until the score is next shown.
    std::string entryLabel_;
    int entryScore_ = 0;
    bool entryLabelShown_ = false;
    // Nodes that are neither cells, tray pieces, pop-ups nor masks stay as they were at start.
    std::size_t layerBaseline_ = 0;
    std::size_t sceneBaseline_ = 0;
    std::size_t firstLive_ = 0;
    double lastTouchEnd_ = -1e9;
    bool overShown_ = false;
    int games_ = 0;
    // The declared end of the game: when, with which tray, and whether the board that remained
    // once its pending lines cleared has been checked.
    std::optional<double> overSince_;
    std::vector<int> overTray_;
    bool overChecked_ = false;
    // Rows (0..9) and columns (10..19) seen full in the current game, and the board of the last
    // step: a cell may only leave the board through a line of this game that was full.
    std::bitset<20> linesSeenFull_;
    std::array<int, host::kCells> lastBoard_{};
};

}  // namespace monkey

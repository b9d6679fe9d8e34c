/*
 * Checks a running game against rules that must hold after each step, and returns the broken ones
 * as texts. onStart has to come first: it checks the new or resumed game and records the baselines
 * that check compares later states with. From step to step the checker remembers the last board,
 * the lines seen full, the tray at the end of the game and the label shown at entry. A restart
 * inside the game clears the record of the old game, while the node baselines stay until the next
 * onStart.
 */
#include "invariants.h"

#include <algorithm>

#include "engine/ref.h"
#include "node_census.h"
#include "pavoGameScene.h"
#include "pavoOverLayer.h"
#include "pavoPauseLayer.h"
#include "pavoTetris.h"

namespace monkey {
namespace {

// A score pop-up lives 2.0 s; this much longer after the last drop none may be left.
constexpr double kPopupLifetime = 2.0 + 3.0 / 60.0;
// Objects a full board with its effects may add to those alive at the first start.
constexpr std::size_t kLiveSlack = 4000;
// A restarted game starts with about as many objects as the first one: the old game left none.
constexpr std::size_t kRestartSlack = 32;
// Every line callback runs 1.1 s after its drop; two frames more and all have run.
constexpr double kLinesCleared = 1.1 + 2.0 / 60.0;
// Compared with the whole log line, so it must match the game's output to the character.
constexpr std::string_view kResetLine = "RESET DATA!!!!!!!!!!!!";

// Column i, row j: cell 3,4 is element 34.
int cellAt(const std::array<int, host::kCells>& board, int i, int j) {
    return board[static_cast<std::size_t>(i * 10 + j)];
}

// Where a piece of `type` fits on `board`, if anywhere: the first reference cell in scan order.
std::optional<std::pair<int, int>> fitOf(const std::array<int, host::kCells>& board, int type) {
    const auto path = pavoTetris::pathOfType(static_cast<TetrisType>(type));
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            // The path holds offsets from the reference cell. One of them outside the board or on
            // a filled cell rules the position out, and the bounds are tested first because cellAt
            // does not check them.
            const bool fits = std::ranges::all_of(path, [&](engine::Vec2 offset) {
                const int x = i + static_cast<int>(offset.x);
                const int y = j + static_cast<int>(offset.y);
                return x >= 0 && x < 10 && y >= 0 && y < 10 && cellAt(board, x, y) == 0;
            });
            if (fits) return std::pair{i, j};
        }
    }
    return std::nullopt;
}

// Rows 0..9 and columns 10..19 that are full on `board`.
std::bitset<20> fullLines(const std::array<int, host::kCells>& board) {
    std::bitset<20> full;
    for (int k = 0; k < 10; ++k) {
        bool row = true;
        bool column = true;
        for (int m = 0; m < 10; ++m) {
            row = row && cellAt(board, m, k) != 0;
            column = column && cellAt(board, k, m) != 0;
        }
        // Row k is bit k and column k is bit 10 + k, so a full column 3 sets bit 13.
        full[static_cast<std::size_t>(k)] = row;
        full[static_cast<std::size_t>(10 + k)] = column;
    }
    return full;
}

// An empty slot gives 0. A slot outside 1 to 3 is skipped here, and checkTray reports it.
std::array<int, 3> trayBySlot(const host::State& state) {
    std::array<int, 3> out{};
    for (const auto& piece : state.tray)
        if (piece.slot >= 1 && piece.slot <= 3) out[static_cast<std::size_t>(piece.slot - 1)] = piece.type;
    return out;
}

// A key that is not stored counts as 0.
int storedInt(const host::State& state, std::string_view key) { return state.stored(key).value_or(0); }

}  // namespace

Faults InvariantChecker::onStart(const host::State& state, const pavoGameScene& scene, const SavedGame& stored) {
    Faults out;
    const int score = storedInt(state, "usaer_data_score");
    const int last = storedInt(state, "usaer_data_last_score");
    if (stored.inProgress()) {
        if (std::ranges::mismatch(state.board, stored.board).in1 != state.board.end())
            out.push_back("the resumed board is not the stored one");
        if (trayBySlot(state) != stored.tray) out.push_back("the resumed tray is not the stored one");
        if (score != stored.lastScore) out.push_back("the resumed score is not the stored last score");
    } else {
        if (std::ranges::any_of(state.board, [](int v) { return v != 0; })) out.push_back("a new game with cells");
        if (state.tray.size() != 3) out.push_back("a new game without a full tray");
        if (score != 0) out.push_back("a new game whose score is not 0");
    }
    // At entry the label may show the last score instead of the current one: with a last score of
    // 120 and a score of 0 it reads "120". checkScores lets that pass until the label first shows
    // the score itself.
    entryLabel_ = std::to_string(std::max(last, score));
    entryScore_ = score;
    entryLabelShown_ = true;
    if (state.scoreLabel != entryLabel_)
        out.push_back("the score label at entry reads " + state.scoreLabel + ", not " + entryLabel_);
    const NodeCensus census = takeCensus(scene);
    // Taken anew at each start, while firstLive_ below is kept from the first one.
    layerBaseline_ = census.layerRest;
    sceneBaseline_ = census.sceneRest;
    // Objects besides the board cells, tray pieces and pop-ups: the same at every start, unless the
    // resumed game starts effects of its own (clearing an older save's full lines, or its end).
    const std::size_t moving = subtreeSize(&scene) - census.layerRest - census.sceneRest;
    // The live count covers the whole process, so the part that varies with the board is taken off
    // before two starts are compared.
    const std::size_t fixedLive = engine::Ref::liveObjects() - moving;
    const bool startsEffects = state.gameOver || !state.popups.empty();
    // Zero means not yet measured. A start with effects of its own sets no baseline and is not
    // measured against one; otherwise, with 500 objects at the first start, 532 pass and 533 are
    // reported.
    if (firstLive_ == 0 && !startsEffects) firstLive_ = fixedLive;
    if (!startsEffects && fixedLive > firstLive_ + kRestartSlack)
        out.push_back(std::to_string(fixedLive) + " objects besides cells and pieces alive after a restart, " +
                      std::to_string(firstLive_) + " after the first start");
    // So far back that the time since the last touch is beyond kPopupLifetime right from the
    // start.
    lastTouchEnd_ = -1e9;
    // An overlay that is already up at the start is not counted as a newly finished game.
    overShown_ = state.over.shown;
    // Before checkGameOver, which fills the same record: the other way round, the time and tray it
    // notes would be wiped.
    startGameRecord(state);
    if (state.gameOver) checkGameOver(state, out);
    return out;
}

// A new game, or a game resumed by a new start: nothing seen of it yet.
void InvariantChecker::startGameRecord(const host::State& state) {
    overSince_.reset();
    overTray_.clear();
    overChecked_ = false;
    // A resumed board may already hold full lines that clear before the next check, so they are
    // noted now.
    linesSeenFull_ = fullLines(state.board);
    lastBoard_ = state.board;
}

Faults InvariantChecker::check(const host::State& state, const pavoGameScene& scene, const SavedGame& expected,
                               const StepFacts& step) {
    Faults out;
    // First, because a restart replaces lastBoard_ and clears the game-over record. Otherwise the
    // old game's cells would be reported as removed without a full line, and its tray would be
    // tested against the new board.
    checkRestart(state, step, out);
    checkRemovedCells(state, out);
    checkGameOver(state, out);
    checkBoard(state, out);
    checkTray(state, out);
    checkScores(state, out);
    // An empty text means that the stored game and the expected one agree.
    const std::string diff = describeDifference(expected, readStored(state));
    if (!diff.empty()) out.push_back("the store is not the last save:" + diff);
    const NodeCensus census = takeCensus(scene);
    checkOverlays(scene, census, out);
    checkNodes(state, census, out);
    countGames(state);
    return out;
}

void InvariantChecker::checkBoard(const host::State& state, Faults& out) const {
    for (std::size_t k = 0; k < state.board.size(); ++k) {
        // 0 is an empty cell, and 11 is also the highest type checkTray allows for a piece.
        const int v = state.board[k];
        if (v < 0 || v > 11) out.push_back("cell " + std::to_string(k) + " holds " + std::to_string(v));
    }
}

void InvariantChecker::checkTray(const host::State& state, Faults& out) const {
    if (state.tray.size() > 3) out.push_back("the tray holds " + std::to_string(state.tray.size()) + " pieces");
    // Below the lowest slot, so that the first piece passes. Slots must rise strictly but may have
    // gaps: 1,3 is in order, 2,2 and 3,1 are not.
    int previous = 0;
    for (const auto& piece : state.tray) {
        if (piece.slot < 1 || piece.slot > 3 || piece.slot <= previous)
            out.push_back("tray tags out of slot order at tag " + std::to_string(piece.slot));
        if (piece.type < 1 || piece.type > 11) out.push_back("a tray piece of type " + std::to_string(piece.type));
        previous = piece.slot;
    }
    // A piece being dragged still belongs to the tray, so its slot must be found there.
    if (state.selected && !state.traySlot(*state.selected))
        out.push_back("the dragged piece (slot " + std::to_string(*state.selected) + ") is not in the tray");
}

void InvariantChecker::checkScores(const host::State& state, Faults& out) {
    const int score = storedInt(state, "usaer_data_score");
    const int best = storedInt(state, "user_data_best_score");
    const std::string shown = std::to_string(score);
    // Once the label shows the stored score, the allowance for the entry label ends until the next
    // start. In the example of 120 and 0, a score of 10 must be shown as "10", because the
    // allowance also needs the score to be unchanged.
    if (state.scoreLabel == shown) {
        entryLabelShown_ = false;
    } else if (!(entryLabelShown_ && score == entryScore_ && state.scoreLabel == entryLabel_)) {
        out.push_back("the score label reads " + state.scoreLabel + " but the stored score is " + shown);
    }
    if (state.bestLabel != std::to_string(best))
        out.push_back("the best label reads " + state.bestLabel + " but the stored best is " + std::to_string(best));
    if (best < score) out.push_back("the stored best " + std::to_string(best) + " is below the score " + shown);
}

void InvariantChecker::checkOverlays(const pavoGameScene& scene, const NodeCensus& census, Faults& out) const {
    if (census.pauseOverlays != 1 || census.overOverlays != 1)
        out.push_back("overlays: " + std::to_string(census.pauseOverlays) + " pause, " +
                      std::to_string(census.overOverlays) + " game over");
    // A mask may be missing while its overlay is hidden, but a second one would mean that an
    // overlay was opened twice.
    if (census.pauseMasks > 1 || census.overMasks > 1)
        out.push_back("masks: " + std::to_string(census.pauseMasks) + " on the pause overlay, " +
                      std::to_string(census.overMasks) + " on the game-over overlay");
    const pavoPauseLayer* pause = scene.getPauseLayer();
    // The pause overlay is shown exactly when it stands at x = 0, so either sign without the other
    // is a fault.
    if (pause && pause->isShown() != (pause->getPositionX() == 0.0f))
        out.push_back("the pause overlay's mask and place disagree");
    const pavoOverLayer* over = scene.getOverLayer();
    if (over && over->isEnter() != (over->getMaskLayer() != nullptr))
        out.push_back("the game-over overlay's mask and place disagree");
}

void InvariantChecker::checkNodes(const host::State& state, const NodeCensus& census, Faults& out) const {
    if (census.detached > 0) out.push_back(std::to_string(census.detached) + " cells or tray pieces off the board layer");
    if (census.layerRest != layerBaseline_)
        out.push_back("board layer nodes besides cells, pieces and pop-ups: " + std::to_string(census.layerRest) +
                      ", at start " + std::to_string(layerBaseline_));
    if (census.sceneRest != sceneBaseline_)
        out.push_back("scene nodes besides the board layer and masks: " + std::to_string(census.sceneRest) +
                      ", at start " + std::to_string(sceneBaseline_));
    // Measured from the end of the last touch, so that pop-ups of a drop just made have about 2.05
    // s to go.
    if (state.time - lastTouchEnd_ > kPopupLifetime && !state.popups.empty())
        out.push_back(std::to_string(state.popups.size()) + " score pop-ups outlived their 2 s");
    const std::size_t live = engine::Ref::liveObjects();
    // The live count includes cells, pieces and effects, which firstLive_ leaves out; the wide
    // slack has to cover them.
    if (live > firstLive_ + kLiveSlack)
        out.push_back(std::to_string(live) + " objects alive, " + std::to_string(firstLive_) + " at the first start");
}

// Once the game is declared over and its pending lines have cleared, no piece of the tray it was
// declared with fits the board that remains.
void InvariantChecker::checkGameOver(const host::State& state, Faults& out) {
    // Forgets the moment of the ending, so a later one is timed afresh with its own tray.
    if (!state.gameOver) {
        overSince_.reset();
        return;
    }
    if (!overSince_) {
        overSince_ = state.time;
        overTray_.clear();
        // The types are copied now, since the tray may have changed by the time the lines have
        // cleared.
        for (const auto& piece : state.tray) overTray_.push_back(piece.type);
        overChecked_ = false;
    }
    // Tested once for each ending, at the first state late enough: a game declared over at 10.0 s
    // is tested from about 11.13 s on. Any earlier, cells of full lines could still be on the
    // board and hide a place that fits.
    if (overChecked_ || state.time < *overSince_ + kLinesCleared) return;
    overChecked_ = true;
    for (const int type : overTray_) {
        if (const auto at = fitOf(state.board, type))
            out.push_back("the game was declared over at " + std::to_string(*overSince_) + " s, but a piece of type " +
                          std::to_string(type) + " fits at " + std::to_string(at->first) + "," +
                          std::to_string(at->second) + " once its lines have cleared");
    }
}

// A restart (a button press that resets the stored game) leaves nothing of the old game: no
// pop-up, no score, and later no closing effect that resets or ends the new one.
void InvariantChecker::checkRestart(const host::State& state, const StepFacts& step, Faults& out) {
    const bool reset = std::ranges::find(step.lines, kResetLine) != step.lines.end();
    // A reset that comes with a button press is a restart. Without a press it is accepted if the
    // game is over, and reported if the game goes on.
    if (step.press && reset) {
        if (!state.popups.empty()) out.push_back("a score pop-up of the old game runs on after a restart");
        if (storedInt(state, "usaer_data_score") != 0) out.push_back("a restarted game whose score is not 0");
        startGameRecord(state);
    } else if (reset && !state.gameOver) {
        out.push_back("the stored game was reset while the game goes on");
    }
    if (state.over.shown && !state.gameOver) out.push_back("the game-over overlay is shown over a game that goes on");
}

void InvariantChecker::checkRemovedCells(const host::State& state, Faults& out) {
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            // Leaves the cells that were filled at the last check and are empty now.
            if (cellAt(lastBoard_, i, j) == 0 || cellAt(state.board, i, j) != 0) continue;
            // A cell that is empty now has no full line through it on this board, so what excuses
            // it is its row j or column i seen full at an earlier check.
            if (!linesSeenFull_[static_cast<std::size_t>(j)] && !linesSeenFull_[static_cast<std::size_t>(10 + i)])
                out.push_back("cell " + std::to_string(i) + "," + std::to_string(j) +
                              " left the board though no line through it was full in this game");
        }
    }
    // Lines are added and not taken out during a game, so one that clears several checks after it
    // was full is still known.
    linesSeenFull_ |= fullLines(state.board);
    lastBoard_ = state.board;
}

void InvariantChecker::countGames(const host::State& state) {
    // Counts the step in which the overlay appears, so one that stays up over many checks is one
    // game.
    if (state.over.shown && !overShown_) ++games_;
    overShown_ = state.over.shown;
}

}  // namespace monkey

#pragma once
// Follows the game's saves through its log lines. At each "SAVE DATA!!!!!!!!!!!!" it takes the
// board layer's game as it stands right after that save, and at each "RESET DATA!!!!!!!!!!!!" the
// emptied board, so the store can be compared with the last save at any later moment.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "saved_game.h"

namespace monkey {

class SaveTracker {
public:
    // `layer` answers the running board layer, or nullptr.
    explicit SaveTracker(std::function<const pavoTetrisLayer*()> layer);
    ~SaveTracker();
    SaveTracker(const SaveTracker&) = delete;
    SaveTracker& operator=(const SaveTracker&) = delete;

    // Takes the engine's log (the harness's own collector gives it up until the next start).
    void install();
    // The stored game the store must hold: that of the last save or reset.
    const SavedGame& expected() const { return expected_; }
    void setExpected(const SavedGame& game) { expected_ = game; }

    // Counters since the tracker was made.
    int saves() const { return saves_; }
    int gameOvers() const { return gameOvers_; }
    // Faults seen inside a save (the store not holding what was just saved), and the log lines
    // since the last take.
    std::vector<std::string> takeFaults();
    std::vector<std::string> takeLines();

private:
    void onLine(std::string_view text);
    void onSave();
    void onReset();
    void addFault(std::string fault);

    std::function<const pavoTetrisLayer*()> layer_;
    SavedGame expected_;
    int saves_ = 0;
    int gameOvers_ = 0;
    std::mutex mutex_;  // lines may come from the host's threads
    std::vector<std::string> lines_;
    std::vector<std::string> faults_;
};

}  // namespace monkey

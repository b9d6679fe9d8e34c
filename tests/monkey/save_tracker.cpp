/*
 * Turns log lines into checks on the settings store. After install() the sink passes each line to
 * onLine, which records it and, for a save or reset, works out the expected game and compares the
 * store with it at once. Mismatches gather as faults until takeFaults collects them. The line and
 * fault lists are shared between threads under one mutex, while log lines change the expected game
 * on the main thread only.
 */
#include "save_tracker.h"

#include <iostream>
#include <utility>

#include "engine/log.h"
#include "engine/stage.h"

namespace monkey {
namespace {

constexpr std::string_view kSaveLine = "SAVE DATA!!!!!!!!!!!!";
constexpr std::string_view kResetLine = "RESET DATA!!!!!!!!!!!!";
constexpr std::string_view kGameOverPrefix = "无处安放";

}  // namespace

SaveTracker::SaveTracker(std::function<const pavoTetrisLayer*()> layer) : layer_(std::move(layer)) {}

// The sink captures `this`, so it has to be replaced before the members go, or a later log line
// would call into a destroyed tracker.
SaveTracker::~SaveTracker() { engine::setLogSink({}); }

void SaveTracker::install() {
    engine::setLogSink([this](engine::LogLevel level, std::string_view tag, std::string_view text) {
        if (level == engine::LogLevel::Warning || level == engine::LogLevel::Error) {
            std::cerr << (level == engine::LogLevel::Error ? "ERROR " : "WARNING ") << tag << ": " << text << '\n';
        }
        onLine(text);
    });
}

void SaveTracker::onLine(std::string_view text) {
    {
        // The lock ends with this block because addFault takes the same mutex, which is not
        // recursive: holding it through the handlers could deadlock.
        std::lock_guard lock(mutex_);
        lines_.emplace_back(text);
    }
    // Saves are main-thread work; a save reported from elsewhere is a fault in itself.
    const bool main = engine::Stage::get().isMainThread();
    if ((text == kSaveLine || text == kResetLine) && !main) {
        addFault(std::string(text) + " logged off the main thread");
        return;
    }
    // Save and reset lines must match whole. The game-over line is matched by its start, as more
    // text can follow, such as the 3 in "无处安放3".
    if (text == kSaveLine) onSave();
    else if (text == kResetLine) onReset();
    else if (text.starts_with(kGameOverPrefix)) ++gameOvers_;
}

void SaveTracker::onSave() {
    ++saves_;
    const pavoTetrisLayer* layer = layer_();
    if (!layer) {
        addFault("a save with no board layer running");
        return;
    }
    const engine::SettingsStore& store = engine::Stage::get().settings();
    // The base score comes from the store itself, so this check covers the board, the tray and the
    // last score, but takes the stored current score as given.
    expected_ = fromLayer(*layer, store.getInteger("usaer_data_score", 0));
    const std::string diff = describeDifference(expected_, readStored(store));
    if (!diff.empty()) addFault("the store after a save differs from the board:" + diff);
}

void SaveTracker::onReset() {
    // The empty game is built here and not read back, so a key that kept its old value shows up in
    // the difference.
    expected_.board.fill(0);
    expected_.tray.fill(0);
    expected_.lastScore = 0;
    const std::string diff = describeDifference(expected_, readStored(engine::Stage::get().settings()));
    if (!diff.empty()) addFault("the store after a reset is not an empty game:" + diff);
}

void SaveTracker::addFault(std::string fault) {
    std::lock_guard lock(mutex_);
    faults_.push_back(std::move(fault));
}

std::vector<std::string> SaveTracker::takeFaults() {
    std::lock_guard lock(mutex_);
    // Taking the list and leaving an empty one happen under one lock, so a fault added meanwhile
    // lands in the next take and is not lost.
    return std::exchange(faults_, {});
}

std::vector<std::string> SaveTracker::takeLines() {
    std::lock_guard lock(mutex_);
    return std::exchange(lines_, {});
}

}  // namespace monkey

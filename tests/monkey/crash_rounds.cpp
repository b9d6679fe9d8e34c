/*
 * Plays a simulator on one data folder, kills it, and compares what it printed with what it left
 * on disk. Each round writes a random script, reads some of the state lines, kills the child and
 * drains the rest of its output. The first state must match the game found on disk after the round
 * before; the printed states then join the set of possible saves, and the store must hold a game
 * from that set. Every random choice comes from one generator, so a seed fixes the scripts and the
 * planned kill points, though not the exact instant of a kill.
 */
#include "crash_rounds.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "child_process.h"
#include "engine/sqlite_backend.h"
#include "saved_game.h"
#include "host/state.h"
#include "support/scratch_folder.h"

namespace monkey {
namespace {

namespace fs = std::filesystem;

constexpr int kMovesPerRun = 16;
// The state lines that script() asks for: one at the start and two for each move, so 33 for 16
// moves.
constexpr int kLinesPerRun = 1 + 2 * kMovesPerRun;
// After a drop the script waits past the 2.0 s of its effects, so no points are still on their
// way when the next drop is made and a line clear saves the score the drop's state shows.
constexpr const char* kSettle = "wait 2.2";
constexpr const char* kFrame = "150x267";
constexpr int kMaxKillDelayMicros = 30000;

struct Layout {
    std::array<engine::Vec2, 3> slots;  // where to touch each tray slot's piece
    std::array<engine::Vec2, host::kCells> cells;
};

// A game as one string, so that a std::set can hold it and a failure can print it. The commas keep
// 1,11 and 11,1 apart.
std::string text(const SavedGame& game) {
    std::ostringstream out;
    for (int v : game.board) out << v << ',';
    out << '|' << game.tray[0] << ',' << game.tray[1] << ',' << game.tray[2] << '|' << game.lastScore;
    return out.str();
}

// The board with every full row and column removed, as the line callbacks leave it.
SavedGame cleared(SavedGame game) {
    // The first index is the column and the second the row: the cells of row 3 are 3, 13, 23 and
    // so on up to 93.
    auto at = [&](int i, int j) -> int& { return game.board[static_cast<std::size_t>(i * 10 + j)]; };
    std::array<bool, 10> row{}, column{};
    for (int k = 0; k < 10; ++k) {
        row[k] = column[k] = true;
        for (int m = 0; m < 10; ++m) {
            row[k] = row[k] && at(m, k) != 0;
            column[k] = column[k] && at(k, m) != 0;
        }
    }
    // Clearing starts after all lines are judged. Otherwise emptying a full row would take a cell
    // from a full column that crosses it, and the column would stay.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            if (row[j] || column[i]) at(i, j) = 0;
    return game;
}

// Slots count from 1 and the array from 0; an empty slot stays 0.
std::array<int, 3> trayBySlot(const host::State& state) {
    std::array<int, 3> out{};
    for (const auto& p : state.tray)
        if (p.slot >= 1 && p.slot <= 3) out[static_cast<std::size_t>(p.slot - 1)] = p.type;
    return out;
}

class CrashRounds {
public:
    explicit CrashRounds(const CrashRun& run) : run_(run), rng_(run.seed) {}
    CrashReport play();

private:
    Layout probe();
    std::string script(const Layout& layout);
    std::vector<std::string> args(const fs::path& script);
    bool round(int index, const Layout& layout);
    bool checkResume(const host::State& first);
    bool checkStore();
    void remember(const host::State& state);
    bool fail(std::string why);

    CrashRun run_;
    std::mt19937_64 rng_;
    // The store that all rounds share, so each run goes on from what the killed one left. Scripts
    // and error output go to the other folder, because checkStore refuses unknown files in this
    // one.
    host::TempFolder data_ = testing_support::scratchFolder();
    host::TempFolder work_ = testing_support::scratchFolder();
    // The game checkStore read after the last round, which is what the next run has to resume.
    SavedGame onDisk_;
    // Grows over all rounds and is not emptied between them: a run killed early may leave the game
    // of an earlier run in the store.
    std::set<std::string> saved_;
    int round_ = 0;
    CrashReport report_;
};

// Keeps the first failure and returns false, so a check can end with "return fail(...)".
bool CrashRounds::fail(std::string why) {
    if (report_.failure.empty()) report_.failure = "round " + std::to_string(round_) + ": " + std::move(why);
    return false;
}

// Reads the layout from a run of its own: where the cells and the tray pieces are.
Layout CrashRounds::probe() {
    // A folder of its own, so that the probe starts a new game with a full tray and leaves data_
    // untouched for round 1.
    const host::TempFolder folder = testing_support::scratchFolder();
    const fs::path file = work_.path() / "probe.sim";
    std::ofstream(file) << "state\n";
    ChildProcess child(run_.simulator, {"--data", folder.path().string(), "--frame", kFrame, file.string()},
                       work_.path() / "stderr.txt");
    const auto line = child.readLine();
    const auto state = line ? host::fromJson(*line) : std::nullopt;
    // With fewer than three pieces a slot would have no position to drag from.
    if (!state || state->tray.size() != 3) throw std::runtime_error("gridz-sim printed no usable state");
    Layout layout;
    for (const auto& piece : state->tray) layout.slots[static_cast<std::size_t>(piece.slot - 1)] = piece.rest;
    layout.cells = state->cells;
    return layout;
}

// The order of the draws is part of what a seed means: adding or moving one changes every script
// after it.
std::string CrashRounds::script(const Layout& layout) {
    std::ostringstream out;
    out << "state\n";
    for (int move = 0; move < kMovesPerRun; ++move) {
        const engine::Vec2 from = layout.slots[std::uniform_int_distribution<std::size_t>(0, 2)(rng_)];
        const engine::Vec2 cell = layout.cells[std::uniform_int_distribution<std::size_t>(0, host::kCells - 1)(rng_)];
        out << "drag " << from.x << ' ' << from.y << ' ' << cell.x << ' ' << cell.y - 150 << ' '
            << std::uniform_int_distribution<int>(1, 8)(rng_) << "\nstate\n";
        // About one move in ten also sends the game to the background and back before its effects
        // have ended.
        if (std::uniform_int_distribution<int>(0, 9)(rng_) == 0) out << "background\nforeground\n";
        out << kSettle << "\nstate\n";
    }
    return out.str();
}

std::vector<std::string> CrashRounds::args(const fs::path& script) {
    const long seconds = std::uniform_int_distribution<long>(1'000'000'000, 2'000'000'000)(rng_);
    const long micros = std::uniform_int_distribution<long>(0, 999'999)(rng_);
    return {"--data", data_.path().string(), "--frame", kFrame, "--clock",
            std::to_string(seconds) + "." + std::to_string(micros), script.string()};
}

// Every game a run's state line shows in the store could be on disk, and so could the same game
// after the line clears that its drop started.
void CrashRounds::remember(const host::State& state) {
    const SavedGame game = readStored(state);
    saved_.insert(text(game));
    // A kill can fall before or after the line clear, so both games are allowed. The cleared one
    // takes the score that this state shows; if no line is full the boards are equal and there is
    // nothing to add.
    SavedGame after = cleared(game);
    after.lastScore = state.stored("usaer_data_score").value_or(0);
    if (after.board != game.board) saved_.insert(text(after));
}

bool CrashRounds::checkResume(const host::State& first) {
    const int score = first.stored("usaer_data_score").value_or(0);
    if (!onDisk_.inProgress()) {
        // With no game in the store, a new one means an empty board, three pieces and a score of
        // 0.
        const bool fresh = std::ranges::all_of(first.board, [](int v) { return v == 0; }) && first.tray.size() == 3 && score == 0;
        return fresh || fail("the store held no game but the run did not start a new one");
    }
    if (first.board != onDisk_.board) return fail("the resumed board is not the stored one");
    if (trayBySlot(first) != onDisk_.tray) return fail("the resumed tray is not the stored one");
    // The label is compared as well as the stored number, so a score that was loaded but not shown
    // is a failure too.
    if (score != onDisk_.lastScore || first.scoreLabel != std::to_string(onDisk_.lastScore))
        return fail("the resumed score is " + std::to_string(score) + " (label " + first.scoreLabel +
                    "), the stored one " + std::to_string(onDisk_.lastScore));
    ++report_.resumed;
    return true;
}

bool CrashRounds::checkStore() {
    // Looked at before this process opens the store itself. The database and its two companion
    // files are all that may be there.
    for (const auto& entry : fs::directory_iterator(data_.path())) {
        const std::string name = entry.path().filename().string();
        if (name != "settings.db" && name != "settings.db-wal" && name != "settings.db-shm")
            return fail("the store was found damaged and moved aside: " + name);
    }
    onDisk_ = readStored(*engine::openSettingsStore(data_.path()));
    // A store without a game in progress passes here; the next run must then start a new game.
    if (onDisk_.inProgress() && !saved_.contains(text(onDisk_)))
        return fail("the store holds a game that no run saved: " + text(onDisk_));
    return true;
}

bool CrashRounds::round(int index, const Layout& layout) {
    round_ = index;
    const fs::path file = work_.path() / "round.sim";
    std::ofstream(file) << script(layout);
    // From 0, which kills the child perhaps before it has printed anything, to all 33 lines, after
    // which the script may have ended by itself.
    const int killAfter = std::uniform_int_distribution<int>(0, kLinesPerRun)(rng_);
    const int delay = std::uniform_int_distribution<int>(0, kMaxKillDelayMicros)(rng_);
    const fs::path errors = work_.path() / "stderr.txt";
    // The child's error file is opened for appending, so without this a failure would also quote
    // the runs before it.
    fs::remove(errors);
    ChildProcess child(run_.simulator, args(file), errors);
    std::vector<host::State> states;
    std::vector<std::string> bad;
    auto take = [&](const std::string& line) {
        if (auto s = host::fromJson(line)) states.push_back(std::move(*s));
        else bad.push_back(line);
    };
    for (int n = 0; n < killAfter; ++n) {
        const auto line = child.readLine();
        if (!line) break;
        take(*line);
    }
    // Up to 30 ms more, so that the kill also falls between two state lines and not just behind
    // one.
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    child.kill();
    while (const auto line = child.readLine()) take(*line);
    const int status = child.wait();
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    // A run that reached the end of its script before the kill exits with 0 and is as good as a
    // killed one. Another signal or exit code is a failure.
    if (!killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        std::ifstream in(errors);
        return fail("gridz-sim failed (status " + std::to_string(status) + "):\n" + std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // readLine drops a last line without its newline, so a line the kill cut short does not end up
    // here.
    if (!bad.empty()) return fail("an unreadable state line: " + bad.front().substr(0, 200));
    report_.killed += killed ? 1 : 0;
    // checkResume needs onDisk_ as the last round left it, so it comes before checkStore, which
    // overwrites it. The states are remembered in between, since checkStore looks the game up
    // among them. A run killed before its first line has nothing to compare.
    if (!states.empty() && !checkResume(states.front())) return false;
    for (const auto& s : states) remember(s);
    return checkStore();
}

// A round is counted after it has passed, so a failed one is missing from the total. Exceptions
// become a failure text too; one from the probe is reported as round 0.
CrashReport CrashRounds::play() {
    try {
        const Layout layout = probe();
        for (int r = 1; r <= run_.rounds; ++r) {
            if (!round(r, layout)) break;
            ++report_.rounds;
        }
    } catch (const std::exception& e) {
        fail(e.what());
    }
    report_.savedGames = static_cast<int>(saved_.size());
    return report_;
}

}  // namespace

CrashReport runCrashRounds(const CrashRun& run) { return CrashRounds(run).play(); }

}  // namespace monkey

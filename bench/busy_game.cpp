#include "busy_game.h"

#include <stdexcept>
#include <string>

#include "pavoGameScene.h"
#include "pavoTetrisLayer.h"

namespace bench {
namespace {

using Type = engine::SettingsStore::Type;

constexpr int kBoard = 10;
// The game holds a dragged piece this far above the finger.
constexpr float kLift = 150.0f;
constexpr double kIntoTheEffect = 0.4;

std::string cellKey(int i, int j) { return "user_data_game_" + std::to_string(i) + "_" + std::to_string(j); }

Entries board(auto&& typeAt) {
    Entries out;
    for (int i = 0; i < kBoard; ++i)
        for (int j = 0; j < kBoard; ++j) out.push_back({cellKey(i, j), Type::Integer, typeAt(i, j)});
    return out;
}

void addTray(Entries& out, int left, int middle, int right) {
    const int types[] = {left, middle, right};
    for (int k = 0; k < 3; ++k) out.push_back({"user_data_bottom_" + std::to_string(k), Type::Integer, types[k]});
}

}  // namespace

Entries almostFullBoard() {
    // Free on the diagonal i + j = 9 only: a resumed board holds no full line.
    Entries out = board([](int i, int j) { return i + j == 9 ? 0 : (i + 2 * j) % 11 + 1; });
    addTray(out, 0, 3, 0);
    out.push_back({"usaer_data_last_score", Type::Integer, 1234});
    out.push_back({"user_data_best_score", Type::Integer, 5678});
    return out;
}

Entries nothingFitsBoard() {
    // Odd rows full but for one cell in column 4 or 9; even rows free but for columns 4 and 9:
    // runs of four free cells across, one up. The 3x3 square and the bars get as far as three or
    // four cells into their paths before they fail, at every one of the 100 places. No line is
    // full, as on any resumed board.
    auto hole = [](int i, int j) { return j % 2 == 1 && i == (j % 4 == 1 ? 4 : 9); };
    Entries out = board([&](int i, int j) { return (j % 2 == 1 || i % 5 == 4) && !hole(i, j) ? (i + j) % 11 + 1 : 0; });
    addTray(out, 4, 7, 6);
    return out;
}

Entries dragBoard() {
    Entries out = board([](int i, int j) { return j < 2 && (i + j) % 4 != 0 ? (i + 3 * j) % 11 + 1 : 0; });
    addTray(out, 4, 3, 9);
    return out;
}

BenchGame::BenchGame(const Entries& sets, FrameSize frame) {
    sim::GameOptions options;
    options.frameWidth = frame.width;
    options.frameHeight = frame.height;
    options.dataDir = data_.path();
    options.clock = sim::WallClockReading{1700000000, 123456};
    options.sets = sets;
    engine::Result<std::unique_ptr<sim::SimHarness>> started = sim::SimHarness::start(std::move(options));
    if (!started) throw std::runtime_error(started.error());
    harness_ = std::move(*started);
}

pavoTetrisLayer& BenchGame::board() const {
    pavoGameScene* scene = harness_->gameScene();
    if (!scene || !scene->getTetrisLayer()) throw std::runtime_error("the game scene is not running");
    return *scene->getTetrisLayer();
}

void BenchGame::dropSlot(int slot, int i, int j) {
    const host::State s = harness_->state();
    const auto piece = s.traySlot(slot);
    if (!piece) throw std::runtime_error("no piece in tray slot " + std::to_string(slot));
    harness_->drag(piece->position, s.cellCentre(i, j) - engine::Vec2(0, kLift));
}

std::unique_ptr<BenchGame> busiestScreen(FrameSize frame) {
    auto game = std::make_unique<BenchGame>(almostFullBoard(), frame);
    game->dropSlot(2, 9, 0);
    game->harness().wait(kIntoTheEffect);
    return game;
}

}  // namespace bench

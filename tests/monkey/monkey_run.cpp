/*
 * Plays the game through the harness with moves drawn from a seed and stops at the first broken
 * rule. Each round picks a step from the last state, applies it, reads the new state and hands it
 * to the checker with the expected save and the lines logged meanwhile. Faults become one text in
 * the report, together with the recent steps. After a start, first or repeated, the tracker is
 * installed and the renderer dropped again before play goes on.
 */
#include "monkey_run.h"

#include <deque>
#include <memory>
#include <stdexcept>

#include "engine/render.h"
#include "engine/stage.h"
#include "engine/view.h"
#include "invariants.h"
#include "monkey_moves.h"
#include "pavoGameScene.h"
#include "save_tracker.h"
#include "sim/harness.h"
#include "support/scratch_folder.h"

namespace monkey {
namespace {

constexpr std::size_t kTraceLength = 40;
// Frames are drawn into a draw list every time, but rasterized only at every this many steps:
// the rasterizer has its own tests, and drawing every frame would be most of the monkey's time.
constexpr std::uint64_t kRasterEvery = 64;

// Keeps the draw lists and leaves the pixels to sampled frames.
void dropRenderer() { engine::Stage::get().setRenderer(nullptr); }

void rasterizeNow(int width, int height) {
    const engine::Stage& stage = engine::Stage::get();
    // Without a view there is no design-to-frame transform to draw with. The frame is local, so
    // its pixels are dropped and not compared with anything.
    if (!stage.getView()) return;
    engine::Framebuffer frame;
    frame.resize(width, height);
    engine::rasterize(stage.buildDrawList(), stage.getView()->designToFrame(), frame);
}

class Monkey {
public:
    explicit Monkey(const MonkeyRun& run);
    MonkeyReport play();

private:
    sim::WallClockReading drawClock();
    void apply(const Step& step);
    void restartGame();
    bool record(Faults faults);
    const pavoTetrisLayer* layer() const;

    MonkeyRun run_;
    MoveMaker moves_;
    host::TempFolder data_ = testing_support::scratchFolder();
    // Declared after data_, so it is destroyed first and the data folder outlives the running
    // game.
    std::unique_ptr<sim::SimHarness> game_;
    SaveTracker saves_;
    InvariantChecker checker_;
    std::deque<std::string> trace_;
    MonkeyReport report_;
};

// The tracker gets a callback rather than a layer, because game_ is still null here and is only
// set in play(). The callback captures this, so the object must not be moved or copied.
Monkey::Monkey(const MonkeyRun& run)
    : run_(run), moves_(run.seed), saves_([this] { return layer(); }) {}

const pavoTetrisLayer* Monkey::layer() const {
    const pavoGameScene* scene = game_ ? game_->gameScene() : nullptr;
    return scene ? scene->getTetrisLayer() : nullptr;
}

// Draws from the generator of the moves, so the clock replays with the seed. The braces fix the
// order of the two draws.
sim::WallClockReading Monkey::drawClock() {
    auto& rng = moves_.rng();
    return {std::uniform_int_distribution<long>(1'000'000'000, 2'000'000'000)(rng),
            std::uniform_int_distribution<long>(0, 999'999)(rng)};
}

MonkeyReport Monkey::play() {
    sim::GameOptions options;
    options.dataDir = data_.path();
    options.frameWidth = run_.frameWidth;
    options.frameHeight = run_.frameHeight;
    options.clock = drawClock();
    options.video = moves_.rng()() % 2 == 0;
    engine::Result<std::unique_ptr<sim::SimHarness>> started = sim::SimHarness::start(options);
    if (!started) throw std::runtime_error(started.error());
    game_ = std::move(*started);
    saves_.install();
    dropRenderer();
    host::State state = game_->state();
    // The lines of the start itself are thrown away, so that the first step is not judged by them.
    saves_.takeLines();
    saves_.setExpected(readStored(state));
    if (!record(checker_.onStart(state, *game_->gameScene(), saves_.expected()))) return report_;
    for (; report_.steps < run_.steps; ++report_.steps) {
        const Step step = moves_.next(state, layer());
        // Traced before it is applied, so that the trace of a fault ends with the step after which
        // it showed.
        trace_.push_back(describe(step));
        if (trace_.size() > kTraceLength) trace_.pop_front();
        apply(step);
        if (report_.steps % kRasterEvery == 0) rasterizeNow(run_.frameWidth, run_.frameHeight);
        state = game_->state();
        Faults faults = saves_.takeFaults();
        const InvariantChecker::StepFacts facts{step.kind == StepKind::Down, saves_.takeLines()};
        const Faults more = checker_.check(state, *game_->gameScene(), saves_.expected(), facts);
        faults.insert(faults.end(), more.begin(), more.end());
        // Breaking out skips the increment, so report_.steps stays at the zero-based number of the
        // faulty step: a fault after the very first step leaves 0.
        if (!record(std::move(faults))) break;
    }
    report_.games = checker_.gamesPlayed();
    report_.saves = saves_.saves();
    report_.gameOvers = saves_.gameOvers();
    return report_;
}

void Monkey::apply(const Step& step) {
    switch (step.kind) {
    case StepKind::Down: game_->down(step.point); break;
    case StepKind::Move: game_->move(step.point); break;
    case StepKind::Up:
    case StepKind::Cancel:
        if (step.kind == StepKind::Up) game_->up(step.point);
        else game_->cancel(step.point);
        checker_.touchEnded(game_->time());
        break;
    case StepKind::Wait: game_->frames(step.frames); break;
    case StepKind::Video: game_->setVideo(step.flag); break;
    case StepKind::VideoClosed: game_->videoClosed(step.flag); break;
    case StepKind::Background: game_->background(); break;
    case StepKind::Foreground: game_->foreground(); break;
    case StepKind::Restart: restartGame(); break;
    }
}

void Monkey::restartGame() {
    if (engine::Result<void> restarted = game_->restart(drawClock()); !restarted) {
        throw std::runtime_error(restarted.error());
    }
    saves_.install();
    dropRenderer();
    moves_.forgetTouch();
    ++report_.restarts;
    const host::State state = game_->state();
    saves_.takeLines();
    // The result can be ignored: a fault found here stays in report_.failure, so the next record()
    // in play() returns false and ends the run.
    record(checker_.onStart(state, *game_->gameScene(), saves_.expected()));
    // A start stores a new game's deal (and a resumed game what it settled) before the tracker
    // listens again: the store as the start left it is the last save.
    saves_.setExpected(readStored(state));
}

// Keeps the first fault with the steps that led to it; false once a fault is kept.
bool Monkey::record(Faults faults) {
    if (!report_.failure.empty()) return false;
    if (faults.empty()) return true;
    std::string text = "after step " + std::to_string(report_.steps) + ":";
    for (const auto& f : faults) text += "\n  " + f;
    text += "\nlast steps:";
    for (const auto& s : trace_) text += "\n  " + s;
    report_.failure = std::move(text);
    return false;
}

}  // namespace

MonkeyReport runMonkey(const MonkeyRun& run) { return Monkey(run).play(); }

}  // namespace monkey

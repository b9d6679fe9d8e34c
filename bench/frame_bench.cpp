// Frames of the real game at phone and tablet sizes: the busiest play screen (full board, a row and
// a column clearing, two score pop-ups, a new tray growing in) redrawn whole, a drag frame (a piece
// following the finger over the board), each beside a plain copy of a frame buffer of the same
// size in the same run; one engine frame without rasterizing, and idle frames, which must draw
// nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>

#include "busy_game.h"
#include "engine/render.h"
#include "engine/stage.h"
#include "engine/view.h"
#include "host/state.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kLift = 150.0f;

engine::Stage& stage() { return engine::Stage::get(); }

bench::FrameSize frameSize(const benchmark::State& state) {
    return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

// The stage's renderer for a timed run: the software renderer, with the time of its last present.
class TimedRenderer : public engine::Renderer {
public:
    explicit TimedRenderer(bool wholeFrame) : wholeFrame_(wholeFrame) {}
    void present(const engine::DrawList& list, const engine::View& view) override {
        if (wholeFrame_) software_.redrawAll();
        const auto start = std::chrono::steady_clock::now();
        software_.present(list, view);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        quads = list.size();
    }
    double seconds = 0;
    std::size_t quads = 0;

private:
    bool wholeFrame_;
    engine::SoftwareRenderer software_;
};

TimedRenderer& installTimedRenderer(bool wholeFrame) {
    auto renderer = std::make_unique<TimedRenderer>(wholeFrame);
    TimedRenderer& timed = *renderer;
    stage().setRenderer(std::move(renderer));
    return timed;
}

// One game frame; the present is what is timed.
void timedFrame(benchmark::State& state, const TimedRenderer& renderer) {
    const auto drawnBefore = stage().framesDrawn();
    stage().frame(kFrame);
    if (stage().framesDrawn() == drawnBefore) state.SkipWithError("a frame was not drawn");
    state.SetIterationTime(renderer.seconds);
}

// The busiest screen redrawn whole on each frame of its clearing effect, as it animates. Two
// frames are drawn first, as the screen would have been on show before.
void softwareFrame(benchmark::State& state) {
    const auto game = bench::busiestScreen(frameSize(state));
    TimedRenderer& renderer = installTimedRenderer(true);
    game->harness().frames(2);
    for (auto _ : state) timedFrame(state, renderer);
    state.counters["quads"] = static_cast<double>(renderer.quads);
    state.counters["pixels"] = state.range(0) * state.range(1);
}

// The 3x3 square held over the board, the finger sweeping across it and back a few points a frame,
// so the piece and its landing preview move on every frame. Only what changed needs drawing.
void dragFrame(benchmark::State& state) {
    bench::BenchGame game(bench::dragBoard(), frameSize(state));
    game.harness().wait(1.0);  // the tray has grown in
    const host::State s = game.harness().state();
    const auto square = s.traySlot(1);
    if (!square) {
        state.SkipWithError("no piece in the left tray slot");
        return;
    }
    const engine::Vec2 left = s.cellCentre(2, 5) - engine::Vec2(0, kLift);
    const engine::Vec2 right = s.cellCentre(7, 5) - engine::Vec2(0, kLift);
    TimedRenderer& renderer = installTimedRenderer(false);
    game.harness().down(square->position);
    game.harness().move(left);
    game.harness().frames(2);
    constexpr int kSteps = 60;
    int step = 0;
    for (auto _ : state) {
        const int k = step++ % (2 * kSteps);
        const float along = static_cast<float>(k < kSteps ? k : 2 * kSteps - k) / kSteps;
        game.harness().move(left + (right - left) * along);
        timedFrame(state, renderer);
    }
    if (!game.harness().state().selected) state.SkipWithError("no piece was held");
    state.counters["pixels"] = state.range(0) * state.range(1);
}

// The memory bound of a frame: every byte of it read once and written once.
void frameCopy(benchmark::State& state) {
    engine::Framebuffer from, to;
    from.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    to.resize(from.width, from.height);
    from.clear({10, 20, 30, 255});
    const std::size_t bytes = from.pixels.size() * sizeof(std::uint32_t);
    for (auto _ : state) {
        std::memcpy(to.pixels.data(), from.pixels.data(), bytes);
        benchmark::DoNotOptimize(to.pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = state.range(0) * state.range(1);
}

// Timers, actions, visit and draw list, store commit and release pool, without a renderer. Each
// run starts afresh on the busy screen and stays within the clearing effect (0.4 s to 0.9 s).
void engineFrame(benchmark::State& state) {
    const auto game = bench::busiestScreen();
    stage().setRenderer(nullptr);
    const auto drawnBefore = stage().framesDrawn();
    for (auto _ : state) stage().frame(kFrame);
    if (stage().framesDrawn() - drawnBefore != static_cast<std::uint64_t>(state.iterations()))
        state.SkipWithError("a busy frame was not drawn");
}

// A game at rest: the new tray has grown in and nothing moves. Counts the frames drawn per idle
// second, which must be none.
void idleFrame(benchmark::State& state) {
    bench::BenchGame game(bench::almostFullBoard());
    game.harness().wait(1.0);
    const auto drawnBefore = stage().framesDrawn();
    for (auto _ : state) stage().frame(kFrame);
    const double seconds = static_cast<double>(state.iterations()) * kFrame;
    state.counters["frames_drawn_per_idle_second"] =
        static_cast<double>(stage().framesDrawn() - drawnBefore) / seconds;
}

// Phone at the design size, a tall phone, a 1440p phone and a 4K tablet, portrait.
void frameSizes(benchmark::internal::Benchmark* b) {
    b->Args({750, 1334})->Args({1170, 2532})->Args({1440, 2560})->Args({2160, 3840});
}

// A clearing effect lasts half a second: 24 frames fit after the two shown first.
BENCHMARK(softwareFrame)->Apply(frameSizes)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(24)
    ->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(dragFrame)->Apply(frameSizes)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(120)
    ->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(frameCopy)->Apply(frameSizes)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(engineFrame)->Unit(benchmark::kMicrosecond)->Iterations(30)->Repetitions(20)->ReportAggregatesOnly(true);
BENCHMARK(idleFrame)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// The busiest play screen (full board, a row and a column clearing, two score pop-ups, a new tray
// growing in) at 750 x 1334: one software-rendered frame beside a plain copy of the same frame
// buffer, one engine frame without rasterizing, and idle frames, which must draw nothing.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "busy_game.h"
#include "engine/render.h"
#include "engine/stage.h"
#include "engine/view.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 750;
constexpr int kHeight = 1334;

engine::Stage& stage() { return engine::Stage::get(); }

void softwareFrame(benchmark::State& state) {
    const auto game = bench::busiestScreen();
    const engine::DrawList list = stage().buildDrawList();
    const engine::Affine designToPixel = stage().getView()->designToFrame();
    engine::Framebuffer frame;
    frame.resize(kWidth, kHeight);
    frame.clear({0, 0, 0, 255});
    for (auto _ : state) {
        engine::rasterize(list, designToPixel, frame);
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = static_cast<double>(list.size());
}

// The memory bound of a frame: every byte of it read once and written once.
void frameCopy(benchmark::State& state) {
    engine::Framebuffer from, to;
    from.resize(kWidth, kHeight);
    to.resize(kWidth, kHeight);
    from.clear({10, 20, 30, 255});
    const std::size_t bytes = from.pixels.size() * sizeof(std::uint32_t);
    for (auto _ : state) {
        std::memcpy(to.pixels.data(), from.pixels.data(), bytes);
        benchmark::DoNotOptimize(to.pixels.data());
        benchmark::ClobberMemory();
    }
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

BENCHMARK(softwareFrame)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(frameCopy)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(engineFrame)->Unit(benchmark::kMicrosecond)->Iterations(30)->Repetitions(20)->ReportAggregatesOnly(true);
BENCHMARK(idleFrame)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// A whole drop, end to end: the single cell dragged from the tray onto the last free cell of the
// full board (touch down, eight moves, touch up), which places it, scores, deals a new tray,
// saves and starts clearing a row and a column, then the store's commit as the frame makes it.
// Every drop is timed on a freshly started game; the start-up is not timed.
#include <benchmark/benchmark.h>

#include <chrono>

#include "busy_game.h"
#include "engine/stage.h"
#include "pavoTetrisLayer.h"
#include "host/state.h"

namespace {

constexpr float kLift = 150.0f;

void drop(benchmark::State& state) {
    for (auto _ : state) {
        bench::BenchGame game(bench::almostFullBoard());
        const host::State before = game.harness().state();
        const engine::Vec2 from = before.traySlot(2)->position;
        const engine::Vec2 to = before.cellCentre(9, 0) - engine::Vec2(0, kLift);
        const auto start = std::chrono::steady_clock::now();
        game.harness().drag(from, to);
        engine::Stage::get().settings().commit();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (game.board().getBoardValue(9, 0) == 0) state.SkipWithError("the piece was not placed");
    }
}

BENCHMARK(drop)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(5)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

// The game-over test in its worst case: three tray pieces, none of which fits anywhere, each
// failing only a few cells into its path at every one of the 100 places.
#include <benchmark/benchmark.h>

#include "busy_game.h"
#include "pavoTetrisLayer.h"

namespace {

void isGameOverNothingFits(benchmark::State& state) {
    bench::BenchGame game(bench::nothingFitsBoard());
    const pavoTetrisLayer& board = game.board();
    if (board.getTrayList().size() != 3 || !board.isGameOver()) {
        state.SkipWithError("the board should hold three pieces, none of which fits");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(board.isGameOver());
}

BENCHMARK(isGameOverNothingFits)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

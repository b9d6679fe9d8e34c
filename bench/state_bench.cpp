// The simulator's `state` line against the size of the store: the game running through the
// harness on a store of N extra rows, each `state` read from the game and written as JSON, and the
// line read back as the tests read it. Each should grow linearly with N (Google Benchmark fits
// the complexity and prints it as "BigO").
//
//     cmake --build build/bench --target state_bench && build/bench/bin/state_bench
#include <benchmark/benchmark.h>

#include <cstdio>

#include "busy_game.h"
#include "host/state.h"

namespace {

using Type = engine::SettingsStore::Type;

bench::Entries storeRows(std::int64_t rows) {
    bench::Entries entries;
    char key[32];
    for (std::int64_t k = 0; k < rows; ++k) {
        std::snprintf(key, sizeof key, "bench_row_%07lld", static_cast<long long>(k));
        entries.push_back({key, Type::Integer, static_cast<int>(k)});
    }
    return entries;
}

void simulatorState(benchmark::State& state) {
    bench::BenchGame game(storeRows(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(host::toJson(game.harness().state()));
    state.SetComplexityN(state.range(0));
}

void stateReadBack(benchmark::State& state) {
    host::State written;
    written.store = storeRows(state.range(0));
    const std::string line = host::toJson(written);
    for (auto _ : state) benchmark::DoNotOptimize(host::fromJson(line));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(simulatorState)->RangeMultiplier(8)->Range(1 << 11, 1 << 20)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(stateReadBack)->RangeMultiplier(8)->Range(1 << 11, 1 << 20)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

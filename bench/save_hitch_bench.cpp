// The slowest of many saves in a row on the settings store: a drop changes a few cells, the
// score and the tray, and the frame commits them. The slowest save is the hitch a player could
// see; the journal's checkpoint (copying it into the database and syncing) must not land in it.
#include "engine/sqlite_backend.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "support/scratch_folder.h"

namespace {

constexpr int kSaves = 3000;

std::string cellKey(int index) {
    return "user_data_game_" + std::to_string(index / 10) + "_" + std::to_string(index % 10);
}

// The keys a drop changes: five cells, the two scores, the tray.
void dropSave(engine::SettingsStore& store, int drop) {
    for (int k = 0; k < 5; ++k) store.setInteger(cellKey((drop * 7 + k * 13) % 100), drop % 11 + 1);
    store.setInteger("usaer_data_score", drop);
    store.setInteger("usaer_data_last_score", drop);
    for (int k = 0; k < 3; ++k) store.setInteger("user_data_bottom_" + std::to_string(k), (drop + k) % 12);
}

void slowestSave(benchmark::State& state) {
    for (auto _ : state) {
        host::TempFolder folder = testing_support::scratchFolder();
        auto store = engine::openSettingsStore(folder.path());
        for (int i = 0; i < 100; ++i) store->setInteger(cellKey(i), 0);
        store->commit();
        double slowest = 0;
        for (int drop = 1; drop <= kSaves; ++drop) {
            const auto start = std::chrono::steady_clock::now();
            dropSave(*store, drop);
            if (!store->commit()) state.SkipWithError("commit failed");
            const auto end = std::chrono::steady_clock::now();
            slowest = std::max(slowest, std::chrono::duration<double>(end - start).count());
        }
        state.SetIterationTime(slowest);
    }
}

BENCHMARK(slowestSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

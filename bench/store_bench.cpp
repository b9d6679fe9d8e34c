// One whole game save (100 board cells, the last score, three tray slots, then the frame's
// commit) on the settings store, beside two simpler stores measured in the same run: a text file
// rewritten on every write, and SQLite committing every write on its own.
#include "engine/sqlite_backend.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The save as the game makes it: every key formatted on the spot, `number` in every value.
template <typename Write>
void save(int number, Write&& write) {
    char key[32];
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            std::snprintf(key, sizeof key, "user_data_game_%d_%d", i, j);
            write(key, number);
        }
    }
    write("usaer_data_last_score", number);
    for (int k = 0; k < 3; ++k) {
        std::snprintf(key, sizeof key, "user_data_bottom_%d", k);
        write(key, number);
    }
}

void settingsStore(benchmark::State& state) {
    const host::TempFolder folder = testing_support::scratchFolder("gridz-bench");
    auto store = engine::openSettingsStore(folder.path());
    int number = 0;
    for (auto _ : state) {
        save(++number, [&](const char* key, int value) { store->setInteger(key, value); });
        if (!store->commit()) state.SkipWithError("commit failed");
    }
}

// Baseline: the whole store as "key value" lines, the file rewritten at every write.
void textFileRewrittenOnEveryWrite(benchmark::State& state) {
    const host::TempFolder folder = testing_support::scratchFolder("gridz-bench");
    const fs::path file = folder.path() / "settings.txt";
    std::map<std::string, int, std::less<>> entries;
    auto write = [&](const char* key, int value) {
        entries[key] = value;
        std::ofstream out(file, std::ios::trunc);
        for (const auto& [k, v] : entries) out << k << ' ' << v << '\n';
    };
    int number = 0;
    for (auto _ : state) save(++number, write);
}

// Baseline: SQLite as the store uses it (same table, WAL, synchronous=NORMAL), but every write an
// UPSERT committed on its own.
void sqliteCommitPerWrite(benchmark::State& state) {
    const host::TempFolder folder = testing_support::scratchFolder("gridz-bench");
    sqlite3* db = nullptr;
    sqlite3_open((folder.path() / "settings.db").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                 " value INTEGER NOT NULL) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO settings (key, type, value) VALUES (?1, 0, ?2) "
                       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &upsert, nullptr);
    auto write = [&](const char* key, int value) {
        sqlite3_bind_text(upsert, 1, key, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert, 2, value);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("write failed");
        sqlite3_reset(upsert);
    };
    int number = 0;
    for (auto _ : state) save(++number, write);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

// Ten runs each; the median of the runs is the figure to read.
#define SAVE_BENCHMARK(function)        \
    BENCHMARK(function)                 \
        ->Unit(benchmark::kMillisecond) \
        ->MinTime(0.2)                  \
        ->Repetitions(10)               \
        ->ReportAggregatesOnly(true)

SAVE_BENCHMARK(settingsStore);
SAVE_BENCHMARK(textFileRewrittenOnEveryWrite);
SAVE_BENCHMARK(sqliteCommitPerWrite);

}  // namespace

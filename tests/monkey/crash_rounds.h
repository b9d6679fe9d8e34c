#pragma once
// Crash kills: gridz-sim plays random drops on one data folder and is killed with SIGKILL at a
// random moment, round after round. Every run prints its state after each drop and after the
// line clears that may follow, so the set of games it could have saved is known exactly: the
// store after a kill must hold one of them (never a mix), and the next run must resume it.
#include <cstdint>
#include <filesystem>
#include <string>

namespace monkey {

struct CrashRun {
    std::uint64_t seed = 0;
    int rounds = 0;
    std::filesystem::path simulator;  // the gridz-sim program
};

struct CrashReport {
    int rounds = 0;       // rounds done
    int killed = 0;       // runs that the kill stopped (the others had finished their script)
    int resumed = 0;      // runs that resumed a stored game
    int savedGames = 0;   // distinct games the runs could have left in the store
    std::string failure;  // the first fault, with the round; empty when none
};

CrashReport runCrashRounds(const CrashRun& run);

}  // namespace monkey

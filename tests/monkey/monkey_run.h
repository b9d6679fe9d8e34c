#pragma once
// One monkey run: the real game through the simulator harness, on a fresh store, for a number of
// steps from a seed, with every invariant checked after every step.
#include <cstdint>
#include <string>

namespace monkey {

struct MonkeyRun {
    std::uint64_t seed = 0;
    std::uint64_t steps = 0;
    int frameWidth = 750;
    int frameHeight = 1334;
};

struct MonkeyReport {
    std::uint64_t steps = 0;    // steps taken (all of them unless a fault stopped the run)
    int games = 0;              // game-over overlays reached
    int restarts = 0;           // application restarts on the same store
    int saves = 0;
    int gameOvers = 0;          // game-over tests that came out true
    std::string failure;        // the first fault with the steps that led to it; empty when none
};

MonkeyReport runMonkey(const MonkeyRun& run);

}  // namespace monkey

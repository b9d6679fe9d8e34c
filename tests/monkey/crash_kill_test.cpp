// Crash kills of the real game process: each case plays its rounds on its own data folder.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string_view>

#include "crash_rounds.h"

namespace monkey {
namespace {

constexpr int kCases = 2;
// Shared out over the cases: 50 rounds each when nothing is set.
constexpr int kDefaultRounds = 100;

// An unset or empty variable gives the fallback. Text that is not a number to its last character,
// such as "12x", fails the test and gives the fallback as well.
std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    std::uint64_t value = 0;
    const std::string_view view(text);
    const auto [end, status] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (status != std::errc() || end != view.data() + view.size()) {
        ADD_FAILURE() << name << " must be a whole number, not \"" << text << "\"";
        return fallback;
    }
    return value;
}

class CrashKill : public ::testing::TestWithParam<int> {};

TEST_P(CrashKill, EveryKillLeavesOneSavedGameThatTheNextRunResumes) {
    // Without the variable each case draws a base of its own, which is why the base is printed for
    // the replay.
    const std::uint64_t base = fromEnvironment("GRIDZ_CRASH_SEED", std::uint64_t{std::random_device{}()});
    const auto total = static_cast<int>(fromEnvironment("GRIDZ_CRASH_ROUNDS", kDefaultRounds));
    CrashRun run;
    run.seed = base + static_cast<std::uint64_t>(GetParam());
    // Rounded up, so that no round is lost: 101 rounds over 2 cases make 51 each.
    run.rounds = (total + kCases - 1) / kCases;
    run.simulator = GRIDZ_SIM_PROGRAM;
    // Printed and flushed before the first round, so the seed is known even if the run never
    // returns.
    std::cout << "crash case " << GetParam() << ": seed " << run.seed << ", " << run.rounds
              << " rounds\n  replay: GRIDZ_CRASH_SEED=" << base << " GRIDZ_CRASH_ROUNDS=" << total
              << " monkey_crash_tests --gtest_filter=*CrashKill*/" << GetParam() << std::endl;
    const CrashReport report = runCrashRounds(run);
    std::cout << "crash figures: rounds " << report.rounds << ", killed " << report.killed << ", resumed "
              << report.resumed << ", saved games seen " << report.savedGames << std::endl;
    EXPECT_TRUE(report.failure.empty()) << "seed " << run.seed << ", " << report.failure;
    EXPECT_EQ(report.rounds, run.rounds);
}

// The end of the range is left out, so the parameters are 0 and 1.
INSTANTIATE_TEST_SUITE_P(Seeds, CrashKill, ::testing::Range(0, kCases));

}  // namespace
}  // namespace monkey

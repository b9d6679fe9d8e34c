// The monkey: random play through the simulator harness, split into cases with their own seeds so
// that ctest can run them side by side.
#include <gtest/gtest.h>

#include <array>
#include <iostream>

#include "monkey_config.h"
#include "monkey_run.h"

namespace monkey {
namespace {

constexpr int kCases = 8;

struct FrameSize {
    int width;
    int height;
};

// Small frames of phone, tall phone, 3:2 and tablet proportions: the layout follows the
// proportions, and small frames keep the rasterizer's share of a step low.
constexpr std::array<FrameSize, 4> kFrames{{{150, 267}, {144, 312}, {200, 300}, {225, 300}}};

class MonkeyCase : public ::testing::TestWithParam<int> {};

TEST_P(MonkeyCase, PlaysWithoutBreakingAnyRule) {
    std::string error;
    const auto config = readConfig(error);
    ASSERT_TRUE(config) << error;
    const int index = GetParam();
    MonkeyRun run;
    run.seed = caseSeed(config->seed, index);
    run.steps = caseSteps(config->totalSteps, kCases);
    const FrameSize frame = kFrames[static_cast<std::size_t>(index) % kFrames.size()];
    run.frameWidth = frame.width;
    run.frameHeight = frame.height;
    const std::string replay = "GRIDZ_MONKEY_SEED=" + std::to_string(config->seed) +
                               " GRIDZ_MONKEY_STEPS=" + std::to_string(config->totalSteps) +
                               " monkey_tests --gtest_filter=*MonkeyCase*/" + std::to_string(index);
    std::cout << "monkey case " << index << ": seed " << run.seed << ", " << run.steps << " steps, frame "
              << frame.width << "x" << frame.height << "\n  replay: " << replay << std::endl;
    const MonkeyReport report = runMonkey(run);
    std::cout << "monkey figures: steps " << report.steps << ", games " << report.games << ", restarts "
              << report.restarts << ", saves " << report.saves << ", game-over tests true " << report.gameOvers
              << std::endl;
    EXPECT_TRUE(report.failure.empty()) << "seed " << run.seed << ", " << report.failure << "\nreplay: " << replay;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyCase, ::testing::Range(0, kCases));

}  // namespace
}  // namespace monkey

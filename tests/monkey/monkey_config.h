#pragma once
// How much the monkey runs and from which seed: GRIDZ_MONKEY_SEED replays a run,
// GRIDZ_MONKEY_STEPS sets the steps of all monkey cases together.
#include <cstdint>
#include <optional>
#include <string>

namespace monkey {

inline constexpr std::uint64_t kDefaultTotalSteps = 200000;

struct MonkeyConfig {
    std::uint64_t seed = 0;
    std::uint64_t totalSteps = kDefaultTotalSteps;
};

// Reads the environment; a missing seed is drawn at random. Bad values are an error message.
std::optional<MonkeyConfig> readConfig(std::string& error);
// The seed of case `index` of a run with `seed`.
std::uint64_t caseSeed(std::uint64_t seed, int index);
// The steps of one of `cases` cases (rounded up, at least 1).
std::uint64_t caseSteps(std::uint64_t totalSteps, int cases);

}  // namespace monkey

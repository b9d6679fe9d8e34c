/*
 * Turns two environment variables into a run's seed and step total, and shares these out among the
 * cases. The number reader returns nothing both for an unset variable and for bad text, so the
 * error string alone tells the two apart and must be empty when passed in.
 */
#include "monkey_config.h"

#include <charconv>
#include <cstdlib>
#include <random>
#include <string_view>

namespace monkey {
namespace {

std::optional<std::uint64_t> readNumber(const char* name, std::string& error) {
    const char* text = std::getenv(name);
    if (!text || !*text) return std::nullopt;
    const std::string_view view(text);
    std::uint64_t value = 0;
    const auto [end, status] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (status != std::errc() || end != view.data() + view.size()) {
        error = std::string(name) + " must be a whole number, not \"" + text + "\"";
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<MonkeyConfig> readConfig(std::string& error) {
    MonkeyConfig config;
    const auto seed = readNumber("GRIDZ_MONKEY_SEED", error);
    const auto steps = readNumber("GRIDZ_MONKEY_STEPS", error);
    if (!error.empty()) return std::nullopt;
    config.seed = seed ? *seed : (std::uint64_t{std::random_device{}()} << 32 | std::random_device{}());
    if (steps) config.totalSteps = *steps;
    return config;
}

std::uint64_t caseSeed(std::uint64_t seed, int index) { return seed + static_cast<std::uint64_t>(index); }

std::uint64_t caseSteps(std::uint64_t totalSteps, int cases) {
    const auto n = static_cast<std::uint64_t>(cases);
    // Zero is handled apart because rounding up would leave it at 0. For example, 10 steps over 8
    // cases give 17 / 8 = 2 each.
    return totalSteps == 0 ? 1 : (totalSteps + n - 1) / n;
}

}  // namespace monkey

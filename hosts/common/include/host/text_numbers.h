#pragma once
// Whole and decimal numbers read from command-line and script text, with their bounds checked.
#include <optional>
#include <string_view>

namespace host {

// The whole text must be a decimal integer (optional leading '-') within [minimum, maximum].
std::optional<long long> parseWhole(std::string_view text, long long minimum, long long maximum);
// The whole text must be a finite decimal number.
std::optional<double> parseDecimal(std::string_view text);

}  // namespace host

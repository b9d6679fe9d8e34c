/*
 * Converts text to a number only when the whole text is used; empty text, leftover characters and
 * values out of range give nothing. A leading space or '+' is refused, since from_chars accepts
 * neither.
 */
#include "host/text_numbers.h"

#include <charconv>
#include <cmath>

namespace host {

std::optional<long long> parseWhole(std::string_view text, long long minimum, long long maximum) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
    if (value < minimum || value > maximum) return std::nullopt;
    return value;
}

std::optional<double> parseDecimal(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    // The fixed format stops "1e3" at the 'e', which the end test then rejects. "inf" does parse,
    // hence the isfinite test.
    const auto [ptr, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace host

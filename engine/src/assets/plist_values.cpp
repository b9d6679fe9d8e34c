#include "plist_values.h"

#include <charconv>
#include <cmath>

namespace engine::plist {

namespace {

constexpr float kLimit = 1.0e6f;  // no atlas coordinate comes near this; larger is corrupt

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

template <std::size_t N>
std::optional<std::array<float, N>> parseNumbers(std::string_view text) {
    std::array<float, N> values{};
    std::size_t count = 0;
    int depth = 0;
    bool expectNumber = true;  // after "{" or ",": a number or "{" may follow
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (isSpace(c)) { ++i; continue; }
        if (c == '{') { ++depth; ++i; continue; }
        if (c == '}') {
            if (--depth < 0 || expectNumber) return std::nullopt;
            ++i;
            continue;
        }
        if (c == ',') {
            if (expectNumber || depth == 0) return std::nullopt;
            expectNumber = true;
            ++i;
            continue;
        }
        if (!expectNumber || count == N) return std::nullopt;
        float value = 0;
        const char* begin = text.data() + i;
        const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
        if (error != std::errc() || !std::isfinite(value) || std::fabs(value) > kLimit) return std::nullopt;
        values[count++] = value;
        i += static_cast<std::size_t>(end - begin);
        expectNumber = false;
    }
    if (depth != 0 || count != N || expectNumber) return std::nullopt;
    return values;
}

template std::optional<std::array<float, 2>> parseNumbers<2>(std::string_view);
template std::optional<std::array<float, 4>> parseNumbers<4>(std::string_view);

}  // namespace engine::plist

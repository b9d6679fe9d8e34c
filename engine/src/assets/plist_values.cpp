#include "plist_values.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine::plist {

namespace {

constexpr float kLimit = 1.0e6f;  // no atlas coordinate comes near this; larger is corrupt

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Reads one number at `begin`; the end of what was read, or nullptr. Emscripten's libc++ has no
// floating-point from_chars, so there the number's characters go through strtof ("C" locale).
const char* readFloat(const char* begin, const char* end, float& value) {
#if defined(__cpp_lib_to_chars)
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() ? stop : nullptr;
#else
    auto numberChar = [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E'; };
    const char* stop = begin;
    while (stop != end && numberChar(*stop)) ++stop;
    const std::string number(begin, stop);
    char* parsed = nullptr;
    value = std::strtof(number.c_str(), &parsed);
    return parsed == number.c_str() ? nullptr : begin + (parsed - number.c_str());
#endif
}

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
        const char* end = readFloat(begin, text.data() + text.size(), value);
        if (!end || !std::isfinite(value) || std::fabs(value) > kLimit) return std::nullopt;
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

#pragma once
// Parsers for the value texts of atlas property lists: "{x,y}" and "{{x,y},{w,h}}".
#include <array>
#include <optional>
#include <string_view>

namespace engine::plist {

// Exactly N finite numbers with balanced braces and comma separators; anything else yields nothing.
template <std::size_t N>
std::optional<std::array<float, N>> parseNumbers(std::string_view text);

extern template std::optional<std::array<float, 2>> parseNumbers<2>(std::string_view);
extern template std::optional<std::array<float, 4>> parseNumbers<4>(std::string_view);

}  // namespace engine::plist

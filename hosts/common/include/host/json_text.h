#pragma once
// The hosts' JSON: documents built with nlohmann's library and printed compact by it, except that
// numbers keep the shortest form that reads back as the same number, a float as a float
// ("848.69995", not the library's "848.699951171875"; "2", not "2.0").
#include <string>

#include <nlohmann/json.hpp>

namespace host {

// Members keep the order they were added in.
using Json = nlohmann::ordered_json;

// The number as a JSON value that prints in its shortest form; null when it is not finite, and
// -0 prints as 0.
Json jsonNumber(float number);
Json jsonNumber(double number);

// One line, no spaces; bytes that are not UTF-8 in strings become U+FFFD, so the text is always
// valid JSON.
std::string compactText(const Json& json);

}  // namespace host

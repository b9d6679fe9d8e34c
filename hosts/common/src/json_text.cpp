#include "host/json_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace host {
namespace {

// The fewest digits that read back as the same T, in the shorter of fixed and exponent form.
template <class T>
std::string shortest(T number) {
    std::array<char, 64> buffer{};
#if defined(__cpp_lib_to_chars)
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    return std::string(buffer.data(), result.ptr);
#else
    // Emscripten's libc++ has no floating-point to_chars: the fewest digits that read back the same.
    for (int digits = 1;; ++digits) {
        std::snprintf(buffer.data(), buffer.size(), "%.*g", digits, static_cast<double>(number));
        if (static_cast<T>(std::strtod(buffer.data(), nullptr)) == number || digits >= 17) return buffer.data();
    }
#endif
}

void append(const Json& json, std::string& out) {
    if (json.is_object()) {
        out += '{';
        for (auto member = json.begin(); member != json.end(); ++member) {
            if (member != json.begin()) out += ',';
            append(Json(member.key()), out);
            out += ':';
            append(member.value(), out);
        }
        out += '}';
    } else if (json.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (i > 0) out += ',';
            append(json[i], out);
        }
        out += ']';
    } else if (json.is_number_float()) {
        out += shortest(json.get<double>());
    } else {
        out += json.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

}  // namespace

Json jsonNumber(float number) {
    if (!std::isfinite(number)) return nullptr;
    // Held as the double that the float's shortest text names, which prints as that same text.
    return std::strtod(shortest(number == 0.0f ? 0.0f : number).c_str(), nullptr);
}

Json jsonNumber(double number) {
    if (!std::isfinite(number)) return nullptr;
    return number == 0.0 ? 0.0 : number;
}

std::string compactText(const Json& json) {
    std::string out;
    append(json, out);
    return out;
}

}  // namespace host

/*
 * Builds JSON by appending to one string, with a stack that remembers, for each open object or
 * array, whether it already has a member. Keys, values and opening brackets go through separate,
 * which reads that stack to decide on a comma. Callers must write a key before each value in an
 * object and match every begin with its end, because the end pops the stack. Text comes out as
 * valid UTF-8, and numbers that are not finite come out as null.
 */
#include "sim/json_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sim {
namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not valid.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned minimum = 0;
    unsigned code = 0;
    if (lead < 0x80) return 1;
    // Leads 0xC0 and 0xC1 are left out because they could only begin an overlong form of an ASCII
    // character.
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; code = lead & 0x1F; minimum = 0x80; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; code = lead & 0x0F; minimum = 0x800; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; code = lead & 0x07; minimum = 0x10000; }
    else return 0;
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // Catches what the lead byte cannot show: E0 80 80 decodes to 0, below the minimum 0x800; ED
    // A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000, past the last code point.
    if (code < minimum || code > 0x10FFFF || surrogate) return 0;
    return length;
}

void appendEscaped(std::string& out, char c) {
    switch (c) {
        case '"': out += "\\\""; return;
        case '\\': out += "\\\\"; return;
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        case '\b': out += "\\b"; return;
        case '\f': out += "\\f"; return;
        default: break;
    }
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        std::array<char, 8> buffer{};
        std::snprintf(buffer.data(), buffer.size(), "\\u%04x", static_cast<unsigned char>(c));
        out += buffer.data();
        return;
    }
    out += c;
}

// The number keeps its own type because the shortest text depends on it: the float 0.1f gives 0.1,
// but widened to double first it would give 0.10000000149011612.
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
        // Seventeen significant digits are enough for a double to read back unchanged, so the loop
        // ends there at the latest.
        if (static_cast<T>(std::strtod(buffer.data(), nullptr)) == number || digits >= 17) return buffer.data();
    }
#endif
}

}  // namespace

std::string jsonQuote(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8Length(text, i);
        if (length == 0) {
            // One bad byte becomes U+FFFD and the scan goes on at the very next byte, so in C3 41
            // the letter A survives.
            out += "\xEF\xBF\xBD";
            ++i;
        } else if (length == 1) {
            appendEscaped(out, text[i]);
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    out += '"';
    return out;
}

void JsonWriter::separate() {
    // A value right after its key takes no comma. In {"a":1,"b":2} key a marks the object as
    // having a member, 1 clears afterKey_, and key b finds the mark and adds the comma.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasMember_.empty()) {
        if (hasMember_.back()) out_ += ',';
        hasMember_.back() = true;
    }
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_ += '{';
    // Pushed after separate(), so the comma and the mark belong to the enclosing level and the new
    // one starts without members.
    hasMember_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    hasMember_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    out_ += '[';
    hasMember_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    hasMember_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    out_ += jsonQuote(name);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    separate();
    out_ += jsonQuote(text);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    separate();
    out_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(int number) { return value(static_cast<long long>(number)); }

JsonWriter& JsonWriter::value(long long number) {
    separate();
    out_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(float number) {
    // Tested before separate(), since null() calls it itself; calling it twice could add a second
    // comma.
    if (!std::isfinite(number)) return null();
    separate();
    out_ += shortest(number == 0.0f ? 0.0f : number);  // no "-0"
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    if (!std::isfinite(number)) return null();
    separate();
    out_ += shortest(number == 0.0 ? 0.0 : number);
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    out_ += "null";
    return *this;
}

}  // namespace sim

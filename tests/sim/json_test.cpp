// The JSON writer: separators, numbers and string escaping (the log carries UTF-8 game texts).
#include <gtest/gtest.h>

#include "sim/json_writer.h"

namespace {

// Commas depend on what came before at the same depth. The empty array inside "b" counts as an
// element, and key("c") still gets its comma after two arrays have closed, so closing a container
// must bring back the state of the one around it.
TEST(JsonWriter, PlacesCommasAndColonsInNestedContainers) {
    sim::JsonWriter json;
    json.beginObject().key("a").value(1).key("b").beginArray().value(true).null().beginArray().endArray();
    json.endArray().key("c").beginObject().endObject().endObject();
    EXPECT_EQ(json.text(), R"({"a":1,"b":[true,null,[]],"c":{}})");
}

TEST(JsonWriter, WritesNumbersShortestAndNonFiniteAsNull) {
    // The values stay float: 117.1f widened to double is about 117.0999985, so "117.1" comes out
    // only when digits are picked for float precision. Negative zero loses its sign, and infinity
    // and NaN, which JSON cannot spell, become null.
    const std::pair<float, const char*> floats[] = {
        {42.5f, "42.5"}, {117.1f, "117.1"}, {-0.0f, "0"}, {0.45f, "0.45"}, {1e9f, "1e+09"},
        {std::numeric_limits<float>::infinity(), "null"}, {std::numeric_limits<float>::quiet_NaN(), "null"}};
    for (const auto& [number, text] : floats) {
        sim::JsonWriter json;
        json.value(number);
        EXPECT_EQ(json.text(), text);
    }
    sim::JsonWriter big;
    // Written as a subtraction because 2147483648 does not fit an int, so -2147483648 would have a
    // wider type.
    big.value(-2147483647 - 1);
    EXPECT_EQ(big.text(), "-2147483648");
}

TEST(JsonQuote, EscapesWhatJsonRequiresAndKeepsUtf8) {
    // The "1" is a literal of its own because a hex escape swallows every hex digit after it. The
    // length 5 keeps the NUL inside the string.
    const std::pair<std::string, std::string> cases[] = {
        {"SAVE DATA!!!!!!!!!!!!", "\"SAVE DATA!!!!!!!!!!!!\""},
        {"\xE6\x97\xA0\xE5\xA4\x84\xE5\xAE\x89\xE6\x94\xBE" "1", "\"\xE6\x97\xA0\xE5\xA4\x84\xE5\xAE\x89\xE6\x94\xBE" "1\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line\nnext\ttab\r", "\"line\\nnext\\ttab\\r\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\\u007f\""},
        {"\xF0\x9F\x8E\xB2", "\"\xF0\x9F\x8E\xB2\""},  // four-byte sequence
    };
    for (const auto& [text, quoted] : cases) EXPECT_EQ(sim::jsonQuote(text), quoted);
}

// Each refused byte gives one replacement and reading resumes at the next byte, so the three-byte
// surrogate gives three and the "(" after \xC3 survives.
TEST(JsonQuote, ReplacesBytesThatAreNotUtf8) {
    const std::string replacement = "\xEF\xBF\xBD";
    const std::pair<std::string, std::string> cases[] = {
        {"\xFF", replacement},                      // never valid
        {"\xC3", replacement},                      // cut short at the end
        {"\xC3(", replacement + "("},               // bad continuation
        {"\xC0\xAF", replacement + replacement},    // overlong
        {"\xED\xA0\x80", replacement + replacement + replacement},  // surrogate
        {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},  // above U+10FFFF
    };
    for (const auto& [text, inner] : cases) EXPECT_EQ(sim::jsonQuote(text), "\"" + inner + "\"") << text;
}

}  // namespace

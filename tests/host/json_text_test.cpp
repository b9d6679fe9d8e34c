// The hosts' JSON: the library's compact text with numbers in their shortest form, strings that
// are always valid JSON, and the state line read back as it was written.
#include <gtest/gtest.h>

#include <limits>

#include "host/json_text.h"
#include "host/state.h"

namespace {

using host::Json;
using host::jsonNumber;

TEST(JsonText, KeepsMemberOrderAndPrintsCompact) {
    // "b" stands before "a" on purpose: a document that sorted its members would print them the
    // other way round.
    const Json json = {{"b", 1}, {"a", Json::array({true, nullptr, Json::array()})}, {"c", Json::object()}};
    EXPECT_EQ(host::compactText(json), R"({"b":1,"a":[true,null,[]],"c":{}})");
}

TEST(JsonText, WritesNumbersShortestAndNonFiniteAsNull) {
    // A float must be printed as a float. Widened to double, 117.1f would come out as
    // 117.0999984741211 or so. 848.7f and 848.69995f are neighbouring floats, so the longer text
    // is the shortest that still tells them apart. JSON has no infinity or NaN, hence null.
    const std::pair<float, const char*> floats[] = {
        {42.5f, "42.5"}, {117.1f, "117.1"}, {848.7f, "848.7"}, {848.69995f, "848.69995"}, {2.0f, "2"},
        {-0.0f, "0"}, {0.45f, "0.45"}, {1e9f, "1e+09"}, {0.0001f, "1e-04"},
        {std::numeric_limits<float>::infinity(), "null"}, {std::numeric_limits<float>::quiet_NaN(), "null"}};
    for (const auto& [number, text] : floats) EXPECT_EQ(host::compactText(jsonNumber(number)), text) << text;
    const std::pair<double, const char*> doubles[] = {{1.016667, "1.016667"}, {3.0, "3"}, {-0.0, "0"}};
    for (const auto& [number, text] : doubles) EXPECT_EQ(host::compactText(jsonNumber(number)), text) << text;
    // Written as a subtraction because 2147483648 does not fit an int; this way the smallest int
    // is reached without leaving the type.
    EXPECT_EQ(host::compactText(Json(-2147483647 - 1)), "-2147483648");
}

TEST(JsonText, EscapesWhatJsonRequiresAndKeepsUtf8) {
    // The split literals keep the digit "1" out of the hex escape before it, which would otherwise
    // swallow it. The text with a NUL inside needs its length given, or the string would end at
    // "nul".
    const std::pair<std::string, std::string> cases[] = {
        {"SAVE DATA!!!!!!!!!!!!", "\"SAVE DATA!!!!!!!!!!!!\""},
        {"\xE6\x97\xA0\xE5\xA4\x84\xE5\xAE\x89\xE6\x94\xBE" "1", "\"\xE6\x97\xA0\xE5\xA4\x84\xE5\xAE\x89\xE6\x94\xBE" "1\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line\nnext\ttab\r", "\"line\\nnext\\ttab\\r\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"\x01\x1f", "\"\\u0001\\u001f\""},
        {"\xF0\x9F\x8E\xB2", "\"\xF0\x9F\x8E\xB2\""},  // four-byte sequence
    };
    for (const auto& [text, quoted] : cases) EXPECT_EQ(host::compactText(Json(text)), quoted);
}

TEST(JsonText, ReplacesBytesThatAreNotUtf8InValuesAndKeys) {
    const std::string replacement = "\xEF\xBF\xBD";
    // The number of replacements shows how far the writer skips: it drops the bad bytes and
    // resumes at the next one that could start a character. In "\xC3(" the bracket survives; in
    // "\xED\xA0\x80" the second byte cannot follow the first, so three bytes give three
    // replacements.
    const std::pair<std::string, std::string> cases[] = {
        {"\xFF", replacement},                      // never valid
        {"\xC3", replacement},                      // cut short at the end
        {"\xC3(", replacement + "("},               // bad continuation
        {"\xC0\xAF", replacement + replacement},    // overlong
        {"\xED\xA0\x80", replacement + replacement + replacement},  // surrogate
        {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},  // above U+10FFFF
    };
    for (const auto& [text, inner] : cases) {
        EXPECT_EQ(host::compactText(Json(text)), "\"" + inner + "\"") << text;
        // The double braces make an object with one member whose key is `text`, so keys are held
        // to the same repair as values.
        EXPECT_EQ(host::compactText(Json{{text, 1}}), "{\"" + inner + "\":1}") << text;
    }
}

// A state with its lists filled and most values set apart from their defaults, so that a member
// lost or mixed up on the way through JSON shows. buttons.resume stays unset to cover an absent
// button.
host::State sampleState() {
    host::State s;
    s.time = 1.016667;
    s.scoreLabel = "12";
    s.bestLabel = "340";
    for (int k = 0; k < host::kCells; ++k) {
        s.board[static_cast<std::size_t>(k)] = k % 12;
        s.cells[static_cast<std::size_t>(k)] = {46.5f + static_cast<float>(k), 848.69995f};
    }
    // Slots 0 and 2 are present and 1 is not, so traySlot(2) has to go by the slot's number, not
    // by its place in the list.
    s.tray = {{0, 5, {175, 182}, 0.6f, {175, 182}}, {2, 11, {575.25f, 190}, 1, {575, 182}}};
    s.selected = 2;
    s.previews = {3, 4};
    s.pause = {true, "12", false, true};
    s.over = {false, "0", "340", false};
    s.buttons.pause = engine::Vec2{700, 1290};
    s.store = {{"user_data_best_score", engine::SettingsStore::Type::Integer, 340},
               {"user_data_sound_switch", engine::SettingsStore::Type::Boolean, 1}};
    s.sounds = {"sound/drop.mp3"};
    s.host = {"hasVideoAd"};
    s.log = {"SAVE DATA!!!!!!!!!!!!"};
    s.popups = {{"+10", {300, 400.5f}, 1.25f, 128}};
    return s;
}

TEST(StateJson, ReadsBackWhatItWrote) {
    const host::State s = sampleState();
    const std::string line = host::toJson(s);
    const auto back = host::fromJson(line);
    ASSERT_TRUE(back.has_value()) << line;
    // Equal text alone would not reveal a member that toJson leaves out both times, so the checks
    // below read values from the parsed state. Exact float comparison holds because the shortest
    // text reads back as the same float.
    EXPECT_EQ(host::toJson(*back), line);
    EXPECT_EQ(back->cellCentre(9, 9).y, 848.69995f);
    EXPECT_EQ(back->traySlot(2)->position.x, 575.25f);
    EXPECT_EQ(back->stored("user_data_sound_switch"), 1);
    EXPECT_EQ(back->selected, 2);
    EXPECT_FALSE(back->buttons.resume.has_value());
}

TEST(StateJson, LinesThatAreNotAWholeStateReadAsNothing) {
    const std::string line = host::toJson(sampleState());
    // Made from a good line by removing one member, so it is still valid JSON and is refused only
    // for being incomplete.
    const std::string noBoard = host::compactText([&] {
        Json json = Json::parse(line);
        json.erase("board");
        return json;
    }());
    // The cases are a line cut in half, one without its closing brace, JSON that is not an object,
    // plain text such as an error line, a missing board, and a member of the wrong type. The
    // std::string wrappers give the list a single element type, which the loop needs.
    for (const std::string& text : {line.substr(0, line.size() / 2), std::string(line.substr(0, line.size() - 1)),
                                    std::string("[1,2]"), std::string("stdin:2: unknown command"), noBoard,
                                    std::string(R"({"time":"soon"})")}) {
        EXPECT_FALSE(host::fromJson(text).has_value()) << text.substr(0, 80);
    }
}

}  // namespace

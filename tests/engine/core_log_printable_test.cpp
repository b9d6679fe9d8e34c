#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"

namespace engine {
namespace {

using namespace std::string_literals;

// What a line shows for text from outside: everything that could drive a terminal or split the
// line is spelled out as \xHH; the game's own texts and any other well-formed UTF-8 stay as they are.
TEST(LogPrintable, ControlBytesAndBrokenUtf8AreSpelledOutAndTheRestPasses) {
    const struct {
        const char* name;
        std::string text, shown;
    } cases[] = {
        {"plain text", "SAVE DATA!!!!!!!!!!!!", "SAVE DATA!!!!!!!!!!!!"},
        {"the game's Chinese texts", "无处安放1", "无处安放1"},
        {"the space, tilde and every printable ASCII byte", " ~!\"#$%&'()*+,-./09:;<=>?@AZ[\\]^_`az{|}",
         " ~!\"#$%&'()*+,-./09:;<=>?@AZ[\\]^_`az{|}"},
        {"accents, a four-byte emoji", "caf\xc3\xa9 \xf0\x9f\x99\x82", "caf\xc3\xa9 \xf0\x9f\x99\x82"},
        {"U+00A0, the first code point past C1", "\xc2\xa0", "\xc2\xa0"},
        {"U+10FFFF, the last code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
        {"an escape sequence in a path", "/tmp/\x1b[31mred", "/tmp/\\x1b[31mred"},
        {"newline and carriage return", "a\nb\rc", "a\\x0ab\\x0dc"},
        {"tab, NUL, bell, DEL", "\t\0\a\x7f"s, "\\x09\\x00\\x07\\x7f"},
        {"C1 CSI in UTF-8 (U+009B)", "x\xc2\x9b" "31m", "x\\xc2\\x9b31m"},
        {"C1 first and last (U+0080, U+009F)", "\xc2\x80\xc2\x9f", "\\xc2\\x80\\xc2\\x9f"},
        {"a lone 8-bit CSI byte", "\x9b" "31m", "\\x9b31m"},
        {"a Latin-1 byte", "caf\xe9", "caf\\xe9"},
        {"a sequence cut short at the end", "ab\xe6\x97", "ab\\xe6\\x97"},
        {"a sequence cut short by ASCII", "\xe6\x97x", "\\xe6\\x97x"},
        {"overlong forms", "\xc0\xaf\xe0\x80\xaf", "\\xc0\\xaf\\xe0\\x80\\xaf"},
        {"a UTF-16 surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"bytes that never start a sequence", "\xff\xfe\xf5", "\\xff\\xfe\\xf5"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printable(c.text), c.shown);
    }
}

// The default writer shows tag and text through printable(), so one line stays one line.
TEST(LogPrintable, TheDefaultWriterEscapesTagAndText) {
    const LogLevel before = logMinimum();
    setLogMinimum(LogLevel::Debug);
    testing::internal::CaptureStderr();
    logWarning("set\x1b[2Jtings", "cannot open /tmp/\x1b]0;title\a/settings.db\nINFO fake: line");
    logInfo("main", "无处安放2");
    const std::string written = testing::internal::GetCapturedStderr();
    setLogMinimum(before);
    EXPECT_EQ(written,
              "WARN set\\x1b[2Jtings: cannot open /tmp/\\x1b]0;title\\x07/settings.db\\x0aINFO fake: line\n"
              "INFO main: 无处安放2\n");
}

}  // namespace
}  // namespace engine

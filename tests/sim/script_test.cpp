// The script grammar: what each line becomes, and which lines are refused with which message.
#include <gtest/gtest.h>

#include "sim/script.h"

namespace {

using sim::CommandKind;

// One expected command in full. Fields that a line does not set hold the defaults expected of
// them, so a value leaking into the wrong field fails the test as well.
struct GoodLine {
    const char* text;
    CommandKind kind;
    engine::Vec2 from;
    engine::Vec2 to;
    int steps;
    double seconds;
    bool flag;
};

TEST(ScriptLine, ReadsEveryCommandWithItsArguments) {
    // Every command carries 8 steps unless a drag gives its own count, as the 20 does. The flag
    // has two uses: yes for video, and thread for video-closed. Spaces and tabs may surround the
    // words, and a trailing carriage return is dropped.
    const GoodLine cases[] = {
        {"down 10 20", CommandKind::Down, {10, 20}, {}, 8, 0, false},
        {"move -5.5 0.25", CommandKind::Move, {-5.5f, 0.25f}, {}, 8, 0, false},
        {"up 1 2", CommandKind::Up, {1, 2}, {}, 8, 0, false},
        {"cancel 3 4", CommandKind::Cancel, {3, 4}, {}, 8, 0, false},
        {"  tap\t375   600  ", CommandKind::Tap, {375, 600}, {}, 8, 0, false},
        {"drag 1 2 3 4", CommandKind::Drag, {1, 2}, {3, 4}, 8, 0, false},
        {"drag 1 2 3 4 20", CommandKind::Drag, {1, 2}, {3, 4}, 20, 0, false},
        {"wait 1.5", CommandKind::Wait, {}, {}, 8, 1.5, false},
        {"wait 0", CommandKind::Wait, {}, {}, 8, 0, false},
        {"video yes", CommandKind::Video, {}, {}, 8, 0, true},
        {"video no", CommandKind::Video, {}, {}, 8, 0, false},
        {"video-closed", CommandKind::VideoClosed, {}, {}, 8, 0, false},
        {"video-closed thread", CommandKind::VideoClosed, {}, {}, 8, 0, true},
        {"background", CommandKind::Background, {}, {}, 8, 0, false},
        {"foreground", CommandKind::Foreground, {}, {}, 8, 0, false},
        {"state", CommandKind::State, {}, {}, 8, 0, false},
        {"quit\r", CommandKind::Quit, {}, {}, 8, 0, false},
        {"mouse", CommandKind::Mouse, {}, {}, 8, 0, false},
        {"touch", CommandKind::Touch, {}, {}, 8, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The 7 appears in no line as a line number, so finding it in the command shows that the
        // caller's number is carried through.
        const sim::LineResult r = sim::parseScriptLine(c.text, 7);
        // Stops here on a refused line, because the checks below dereference the command.
        ASSERT_TRUE(r.command.has_value()) << r.error;
        EXPECT_EQ(r.command->kind, c.kind);
        EXPECT_EQ(r.command->line, 7);
        EXPECT_EQ(r.command->from, c.from);
        EXPECT_EQ(r.command->to, c.to);
        EXPECT_EQ(r.command->steps, c.steps);
        EXPECT_DOUBLE_EQ(r.command->seconds, c.seconds);
        EXPECT_EQ(r.command->flag, c.flag);
    }
}

// Only the outer blanks are trimmed. Those inside the name stay, so a path with spaces needs no
// quotes, but a name cannot begin or end with a blank.
TEST(ScriptLine, SnapshotTakesTheRestOfTheLineAsItsFile) {
    const sim::LineResult r = sim::parseScriptLine("snapshot  out dir/my shot.png  ", 1);
    ASSERT_TRUE(r.command.has_value());
    EXPECT_EQ(r.command->file, "out dir/my shot.png");
}

// A name may hold a space, as "Keypad Enter" does, so the rest of the line is taken rather than
// one word. Case counts: "key Left" is read here, while "key left" is refused further down.
TEST(ScriptLine, KeyAndPadTakeANameAsSdlSpellsIt) {
    const struct {
        const char* text;
        CommandKind kind;
        const char* name;
    } cases[] = {
        {"key Left", CommandKind::Key, "Left"},
        {"key   Keypad Enter ", CommandKind::Key, "Keypad Enter"},
        {"key 1", CommandKind::Key, "1"},
        {"pad dpup", CommandKind::Pad, "dpup"},
        {"pad start", CommandKind::Pad, "start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const sim::LineResult r = sim::parseScriptLine(c.text, 2);
        ASSERT_TRUE(r.command.has_value()) << r.error;
        EXPECT_EQ(r.command->kind, c.kind);
        EXPECT_EQ(r.command->name, c.name);
    }
}

// A line has three outcomes: a command, an error, or neither. A skipped line gives neither, so a
// missing command alone does not mean that the line was bad.
TEST(ScriptLine, BlankAndCommentLinesAreSkipped) {
    // The last text shows that a comment may be indented and that a command behind the # is not
    // read.
    for (const char* text : {"", "   ", "\t\r", "# a note", "   #tap 1 2"}) {
        const sim::LineResult r = sim::parseScriptLine(text, 1);
        EXPECT_FALSE(r.command.has_value()) << text;
        EXPECT_TRUE(r.error.empty()) << text;
    }
}

TEST(ScriptLine, RefusesBadLinesSayingWhatIsExpected) {
    // Numbers are plain decimals, so nan, inf, an exponent and a decimal comma are all refused.
    // Command names are case-sensitive, extra words are errors, and limits are tested just past
    // their ends: 0 and 1001 steps, 3601 seconds. A missing key name is reported as an empty one.
    const std::pair<const char*, const char*> cases[] = {
        {"jump 1 2", "unknown command \"jump\""},
        {"TAP 1 2", "unknown command \"TAP\""},
        {"tap 1", "expected tap X Y"},
        {"tap 1 2 3", "expected tap X Y"},
        {"tap x 2", "expected tap X Y"},
        {"tap nan 2", "expected tap X Y"},
        {"tap inf 2", "expected tap X Y"},
        {"tap 1e3 2", "expected tap X Y"},
        {"down 1,5 2", "expected down X Y"},
        {"drag 1 2 3", "expected drag"},
        {"drag 1 2 3 4 0", "N from 1 to 1000"},
        {"drag 1 2 3 4 2.5", "N from 1 to 1000"},
        {"drag 1 2 3 4 1001", "N from 1 to 1000"},
        {"wait", "expected wait S"},
        {"wait -1", "expected wait S"},
        {"wait 3601", "expected wait S"},
        {"wait soon", "expected wait S"},
        {"video maybe", "expected video yes|no"},
        {"video", "expected video yes|no"},
        {"video-closed later", "expected video-closed [thread]"},
        {"state now", "expected state"},
        {"quit 0", "expected quit"},
        {"snapshot", "snapshot needs a file"},
        {"mouse 1", "expected mouse"},
        {"key", "unknown key \"\""},
        {"key left", "unknown key \"left\": expected key NAME"},
        {"key Enter", "unknown key \"Enter\""},
        {"pad A", "unknown button \"A\": expected pad BUTTON"},
        {"pad", "unknown button"},
    };
    for (const auto& [text, message] : cases) {
        const sim::LineResult r = sim::parseScriptLine(text, 3);
        EXPECT_FALSE(r.command.has_value()) << text;
        EXPECT_NE(r.error.find(message), std::string::npos) << text << " -> " << r.error;
    }
}

TEST(Script, NamesTheFirstBadLineCountingBlankAndCommentLines) {
    const engine::Result<sim::Script> r = sim::parseScript("# start\n\ntap 1 2\nwait 1\nfly\ntap 3 4\n", "my.sim");
    EXPECT_EQ(r.error(), "my.sim:5: unknown command \"fly\"");
}

// The newline in the name is printed as \x0a, which keeps the message on one line.
TEST(Script, ABadLineNamesAScriptWithControlBytesVisibly) {
    const engine::Result<sim::Script> r = sim::parseScript("fly\n", "a\nb.sim");
    EXPECT_EQ(r.error(), "a\\x0ab.sim:1: unknown command \"fly\"");
}

TEST(Script, KeepsCommandsInOrderWithTheirLines) {
    const engine::Result<sim::Script> r = sim::parseScript("tap 1 2\r\n\n# x\nwait 0.5\nstate", "stdin");
    ASSERT_TRUE(r) << r.error();
    ASSERT_EQ(r->size(), 3u);
    EXPECT_EQ((*r)[0].line, 1);
    EXPECT_EQ((*r)[1].line, 4);
    EXPECT_EQ((*r)[2].kind, CommandKind::State);
    EXPECT_EQ((*r)[2].line, 5);
}

TEST(Script, ANulByteIsABadLineNotTheEnd) {
    // The explicit length is needed because a plain C string would end at the NUL. The 15 bytes
    // are 6 for "state" with its newline and 9 for the second line.
    const std::string text("state\nta\0p 1 2\n", 15);
    const engine::Result<sim::Script> r = sim::parseScript(text, "stdin");
    // The whole word is reported with the NUL made visible. A parser that stopped at the NUL would
    // name only "ta".
    EXPECT_EQ(r.error(), "stdin:2: unknown command \"ta\\x00p\"");
}

}  // namespace

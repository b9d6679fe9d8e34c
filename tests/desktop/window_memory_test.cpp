/*
 * Checks that a window's box survives a round trip through a small key=value file, and that
 * anything unusable in its place reads as no box. The fixture gives each test its own path under
 * the temporary folder and collects log texts in lines, so tests can count how often the code
 * complained. Tests either write through writeWindowBox or plant raw text with writeText, then
 * read back with readWindowBox.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "window_memory.h"

namespace gridz::desktop {
namespace {

namespace fs = std::filesystem;
using engine::sdl::WindowBox;

class WindowMemoryTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart; the folder is then
        // cleared in case an earlier run with the same id left files. It is not created here, so
        // the first write has to make the parent folders itself.
        folder = fs::temp_directory_path() / ("gridz-window-memory-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        file = folder / "gridz" / "window.conf";
        engine::setLogSink([this](engine::LogLevel, std::string_view, std::string_view text) {
            lines.emplace_back(text);
        });
    }
    void TearDown() override {
        // The sink captures this, so it must be replaced before the fixture and its lines are
        // destroyed.
        engine::setLogSink({});
        fs::remove_all(folder);
    }
    void writeText(const std::string& text) {
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(file) << text;
    }
    static unsigned mode(const fs::path& path) {
        struct stat st {};
        // The mask drops the file type bits; a failed stat gives 0, which matches none of the
        // expected modes.
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
    }

    fs::path folder;
    fs::path file;
    std::vector<std::string> lines;
};

TEST_F(WindowMemoryTest, APlaceWrittenIsReadBackOwnerOnly) {
    // The second box is written over the first, and its negative x stands for a display left of
    // the main one.
    const WindowBox boxes[] = {{487, 16, 391, 696}, {-1200, 40, 900, 500}};
    for (const WindowBox& box : boxes) {
        ASSERT_TRUE(writeWindowBox(file, box));
        EXPECT_EQ(readWindowBox(file), box);
    }
    EXPECT_EQ(mode(file), 0600u);
    EXPECT_EQ(mode(file.parent_path()), 0700u);
    EXPECT_FALSE(fs::exists(file.string() + ".new"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(WindowMemoryTest, TheConfigFolderFollowsXdgConfigHome) {
    const char* before = std::getenv("XDG_CONFIG_HOME");
    // Copied because the setenv calls below may invalidate the pointer getenv returned; the
    // variable is process-wide, so it is put back at the end.
    const std::string saved = before ? before : "";
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    EXPECT_EQ(windowMemoryFile(), file);
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_NE(windowMemoryFile().string().find(".config/gridz/window.conf"), std::string::npos);
    if (before) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}

// A missing file is a first run, said nothing of; anything else that is not what this program
// writes is ignored with one line, and the next write replaces it.
TEST_F(WindowMemoryTest, BadContentIsIgnoredWithOneLine) {
    EXPECT_EQ(readWindowBox(file), std::nullopt);
    EXPECT_TRUE(lines.empty());
    const struct {
        const char* what;
        // A std::string with an explicit length lets the binary case carry a NUL, which would end
        // a plain C string at once.
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"a field missing", "x=1\ny=2\nwidth=300\n"},
        {"not a number", "x=1\ny=2\nwidth=wide\nheight=400\n"},
        {"trailing junk", "x=1\ny=2\nwidth=300 \nheight=400\n"},
        {"huge", "x=1\ny=2\nwidth=99999999999\nheight=400\n"},
        {"twice", "x=1\nx=2\ny=2\nwidth=300\nheight=400\n"},
        {"unknown key", "x=1\ny=2\nwidth=300\nheight=400\ndepth=3\n"},
        {"no equals sign", "x 1\ny=2\nwidth=300\nheight=400\n"},
        {"zero size", "x=1\ny=2\nwidth=0\nheight=400\n"},
        {"binary", std::string("\0\xff\xfe=\x01", 5)},
        {"too long", std::string(10000, '#')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so the count of 1 below belongs to this text alone.
        lines.clear();
        writeText(c.text);
        EXPECT_EQ(readWindowBox(file), std::nullopt);
        EXPECT_EQ(lines.size(), 1u);
    }
    lines.clear();
    fs::remove(file);
    fs::create_directory(file);  // a folder where the file should be
    EXPECT_EQ(readWindowBox(file), std::nullopt);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(writeWindowBox(file, {1, 2, 300, 400}));  // cannot replace a folder: said, not thrown
    EXPECT_EQ(lines.size(), 2u);
    // The empty folder has to go first, or writeText could not create a file at that path.
    fs::remove(file);
    writeText("# comment\n\nheight=400\nwidth=300\ny=2\nx=1\n");  // any order, comments skipped
    EXPECT_EQ(readWindowBox(file), (WindowBox{1, 2, 300, 400}));
}

TEST_F(WindowMemoryTest, ASymlinkIsNeitherFollowedOnReadNorWrittenThrough) {
    fs::create_directories(file.parent_path());
    const fs::path target = folder / "elsewhere";
    // The target holds valid content, so the failed read below can only come from the link itself.
    std::ofstream(target) << "x=1\ny=2\nwidth=300\nheight=400\n";
    fs::create_symlink(target, file);
    EXPECT_EQ(readWindowBox(file), std::nullopt);
    ASSERT_TRUE(writeWindowBox(file, {5, 6, 700, 800}));
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(readWindowBox(file), (WindowBox{5, 6, 700, 800}));
    std::ifstream in(target);
    // The target keeps its old bytes: the write replaced the link instead of going through it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "x=1\ny=2\nwidth=300\nheight=400\n");
}

}  // namespace
}  // namespace gridz::desktop

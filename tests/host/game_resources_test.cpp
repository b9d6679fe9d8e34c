// The check every host runs over the game's resources before it starts: a copy of the real
// Resources folder, damaged one way per case, is refused with one line naming the file; the intact
// copy passes and leaves its decoded images in the cache it was given. Nothing is logged. The
// check taken one piece at a time (as the page takes it) answers the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/log.h"
#include "host/game_resources.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The first `from` in the file becomes `to`; a fixture text that is not there fails the test.
void replaceText(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = readText(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    writeText(file, text.replace(at, from.size(), to));
}

// Drops the atlas entry of `frame`: its key and the dictionary after it.
void eraseFrame(const fs::path& plist, const std::string& frame) {
    std::string text = readText(plist);
    const std::size_t begin = text.find("<key>" + frame + "</key>");
    ASSERT_NE(begin, std::string::npos) << frame;
    const std::size_t end = text.find("</dict>", begin);
    writeText(plist, text.erase(begin, end + 7 - begin));
}

void cutInHalf(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }

// The page's way: the check one piece at a time; its line as checkGameResources would give it.
engine::Result<void> checkInPieces(const fs::path& root, engine::TextureCache& keep) {
    engine::ResourceCheck check = host::gameResourceCheck(root);
    while (!check.done()) {
        if (const engine::Result<void> checked = check.step(); !checked) return host::cannotStart(checked.error());
    }
    check.keepDecoded(keep);
    return {};
}

struct LogLines {
    std::vector<std::string> lines;
    LogLines() {
        engine::setLogSink([this](engine::LogLevel, std::string_view tag, std::string_view text) {
            lines.push_back(std::string(tag) + ": " + std::string(text));
        });
    }
    ~LogLines() { engine::setLogSink({}); }
};

class GameResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        fs::copy(GRIDZ_RESOURCES, root(), fs::copy_options::recursive);
        nowhere.setRoot(empty.path());
    }
    fs::path root() const { return folder / "Resources"; }
    fs::path res(const std::string& name) const { return root() / "res" / name; }
    fs::path sound(const std::string& name) const { return root() / "sound" / name; }

    host::TempFolder folder = testing_support::scratchFolder("gridz-resources");
    host::TempFolder empty = testing_support::scratchFolder("gridz-resources");
    engine::Resources nowhere;  // finds no file: whatever `keep` holds came from the check
    engine::TextureCache keep{nowhere};
};

TEST_F(GameResourcesTest, IntactResourcesPassAndTheirImagesAreKeptDecoded) {
    LogLines log;
    const engine::Result<void> checked = host::checkGameResources(root(), keep);
    EXPECT_TRUE(checked) << checked.error();
    engine::TextureCache inPieces{nowhere};
    const engine::Result<void> pieces = checkInPieces(root(), inPieces);
    EXPECT_TRUE(pieces) << pieces.error();
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    for (const std::string& image : host::gameResources().images) {
        SCOPED_TRACE(image);
        const auto texture = keep.get(image);
        ASSERT_NE(texture, nullptr);
        EXPECT_GT(texture->width(), 0);
        const auto piecewise = inPieces.get(image);
        ASSERT_NE(piecewise, nullptr);
        EXPECT_TRUE(std::ranges::equal(piecewise->texels(), texture->texels()));
    }
    EXPECT_NE(keep.get("all_image.png"), nullptr);
    EXPECT_NE(inPieces.get("all_image.png"), nullptr);
}

// The page hands the check textures its worker made: every image goes through the decoder given,
// in the game's order, and a file it refuses is refused with the check's line.
TEST_F(GameResourcesTest, ImagesGoThroughTheDecoderTheCheckIsGiven) {
    std::vector<std::string> asked;
    engine::ResourceCheck check =
        host::gameResourceCheck(root(), [&](const fs::path& file, std::span<const std::uint8_t> bytes) {
            asked.push_back(file.filename().string());
            if (file.filename() == "bg_pause.png") return engine::Result<engine::Texture>(engine::fail("refused here"));
            return engine::decodeTexture(bytes);
        });
    engine::Result<void> checked;
    while (!check.done() && (checked = check.step())) {
    }
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.error(), "resource file damaged: " + res("bg_pause.png").string() + ": refused here");
    EXPECT_EQ(asked, (std::vector<std::string>{"bg.jpg", "bg_tetris.png", "bottom_tetris.png", "bg_pause.png"}));
    EXPECT_TRUE(check.done());
}

TEST_F(GameResourcesTest, DamagedResourcesAreRefusedWithOneLineNamingTheFile) {
    const std::string plist = res("all_image.plist").string(), texture = res("all_image.png").string();
    const std::string places = " (looked in " + (root() / "sound").string() + ", " + (root() / "res").string() +
                               " and " + root().string() + ")";
    const struct {
        const char* name;
        std::function<void()> damage;
        std::string line;
        std::string ending = {};
    } cases[] = {
        {"atlas texture cut short", [&] { cutInHalf(texture); },
         "resource file damaged: " + texture + ": corrupt image: ", "(the texture of " + plist + ")"},
        {"atlas texture missing", [&] { fs::remove(texture); },
         "resource file not found: all_image.png" + places + " (the texture of " + plist + ")"},
        {"huge number in a frame rectangle",
         [&] { replaceText(plist, "{{740,270},{71,71}}", "{{740,270},{1e30,71}}"); },
         "resource file damaged: " + plist + ": frame 'res/0.png': missing or malformed frame rectangle"},
        {"frame rectangle past the texture",
         [&] { replaceText(plist, "{{740,270},{71,71}}", "{{740,270},{71,710000}}"); },
         plist + ": frame 'res/0.png': frame rectangle lies outside the texture"},
        {"huge source size", [&] { replaceText(plist, "<string>{71,71}</string>", "<string>{71,999999}</string>"); },
         plist + ": frame 'res/0.png': source size out of range"},
        {"huge offset", [&] { replaceText(plist, "<string>{0,0}</string>", "<string>{-99999,0}</string>"); },
         plist + ": frame 'res/0.png': offset out of range"},
        {"frame the game uses missing", [&] { eraseFrame(plist, "res/NEW.png"); },
         "resource file damaged: " + plist + ": no frame 'res/NEW.png'"},
        {"atlas cut short", [&] { cutInHalf(plist); }, "resource file damaged: " + plist + ": malformed XML"},
        {"atlas missing", [&] { fs::remove(plist); }, "resource file not found: all_image.plist" + places},
        {"image missing", [&] { fs::remove(res("bg_tetris.png")); }, "resource file not found: bg_tetris.png" + places},
        {"folder in place of an image",
         [&] {
             fs::remove(res("bg_pause.png"));
             fs::create_directory(res("bg_pause.png"));
         },
         "resource file not found: bg_pause.png"},
        {"image that is text", [&] { writeText(res("bg.jpg"), "no picture here"); },
         "resource file damaged: " + res("bg.jpg").string() + ": "},
        {"digit image cut short", [&] { cutInHalf(res("number.png")); },
         "resource file damaged: " + res("number.png").string() + ": corrupt image"},
        {"sound missing", [&] { fs::remove(sound("ele.mp3")); }, "resource file not found: ele.mp3" + places},
        {"sound empty", [&] { fs::resize_file(sound("btn.mp3"), 0); },
         "resource file damaged: " + sound("btn.mp3").string() + ": empty"},
        {"sound that is a web page", [&] { writeText(sound("over1.mp3"), "<html>moved</html>"); },
         "resource file damaged: " + sound("over1.mp3").string() + ": not an MP3, WAV or Ogg sound"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root());
        fs::copy(GRIDZ_RESOURCES, root(), fs::copy_options::recursive);
        c.damage();
        LogLines log;
        const engine::Result<void> checked = host::checkGameResources(root(), keep);
        ASSERT_FALSE(checked);
        EXPECT_EQ(checked.error().rfind("cannot start the game: resource file ", 0), 0u) << checked.error();
        EXPECT_NE(checked.error().find(c.line), std::string::npos) << checked.error();
        EXPECT_TRUE(checked.error().ends_with(c.ending)) << checked.error();
        const engine::Result<void> pieces = checkInPieces(root(), keep);
        ASSERT_FALSE(pieces);
        EXPECT_EQ(pieces.error(), checked.error());
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }
    LogLines log;  // the cache's own miss is logged; neither way of checking kept anything in it
    EXPECT_EQ(keep.get("bg.jpg"), nullptr);
}

}  // namespace

/*
 * Loads sprite atlases from property-list text and checks which frames come out, which are skipped
 * and when a whole atlas is refused. Text reaches the AtlasCache from a fixture file through load
 * or from a built string through loadFromMemory, and frames are then looked up by name. A fault in
 * one frame costs only that frame and a log line, while a fault in the structure or texture fails
 * the load. Limits in the tests come from the fixture image, which is 8 by 8 pixels.
 */
#include <gtest/gtest.h>

#include "engine/assets.h"
#include "render_test_support.h"

namespace {

using enginetest::dataDir;
using enginetest::fileBytes;
using enginetest::LogCapture;

class AtlasTest : public ::testing::Test {
protected:
    void SetUp() override { resources.setRoot(dataDir()); }

    // The name is not opened as a file; its folder tells where the texture is looked for, so the
    // default under sheets/ lets atlas.png be found.
    bool loadText(const std::string& text, const std::string& name = "sheets/test.plist") {
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        return atlases.loadFromMemory(bytes, name);
    }

    // Declaration order matters: textures is built from resources and atlases from both, and they
    // are destroyed in reverse, so no cache outlives what it was given.
    engine::Resources resources;
    engine::TextureCache textures{resources};
    engine::AtlasCache atlases{resources, textures};
};

// The fixture's texture lies beside the plist only, so a load proves the folder-relative look-up.
TEST_F(AtlasTest, FramesResolveByNameWithRotationOffsetAndSourceSize) {
    // Set up before the load, because the skip messages counted at the end are logged during it.
    LogCapture log;
    ASSERT_TRUE(atlases.load("sheets/atlas.plist"));
    EXPECT_EQ(atlases.size(), 3u);

    const engine::SpriteFrame* plain = atlases.find("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->rect, engine::Rect(0, 0, 4, 2));
    EXPECT_FALSE(plain->rotated);
    EXPECT_EQ(plain->sourceSize, engine::Size(4, 2));
    ASSERT_NE(plain->texture, nullptr);
    EXPECT_EQ(plain->texture->width(), 8);

    const engine::SpriteFrame* turned = atlases.find("turned");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->rotated);
    // The size is that of the upright picture: a rotated 3 by 2 frame covers 2 pixels across and 3
    // down in the sheet.
    EXPECT_EQ(turned->rect, engine::Rect(4, 0, 3, 2));
    // Pointer equality shows that frames of one atlas share a single texture.
    EXPECT_EQ(turned->texture, plain->texture);

    const engine::SpriteFrame* trimmed = atlases.find("trimmed");  // written with the alias keys
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->rect, engine::Rect(0, 4, 2, 2));
    EXPECT_EQ(trimmed->offset, engine::Vec2(1, -1));
    // The 2 by 2 rectangle is what remains of a 6 by 6 picture after trimming; size and offset are
    // kept so it can be placed as if whole.
    EXPECT_EQ(trimmed->sourceSize, engine::Size(6, 6));

    EXPECT_EQ(atlases.find("outside"), nullptr);
    EXPECT_EQ(atlases.find("broken"), nullptr);
    EXPECT_EQ(atlases.find("absent"), nullptr);
    EXPECT_EQ(log.count("'outside' skipped"), 1u);
    EXPECT_EQ(log.count("'broken' skipped"), 1u);
}

// Wraps frame entries in the smallest complete atlas; an empty texture argument still writes the
// element, which gives the case of a name that is present but blank.
std::string plist(const std::string& frames, const std::string& texture = "atlas.png") {
    return "<plist><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>textureFileName</key><string>" + texture +
           "</string></dict></dict></plist>";
}

// Builds one entry for plist(); extra goes inside the same dictionary, after the rectangle, so a
// case can add rotated, offset or sourceSize.
std::string frame(const std::string& name, const std::string& rect, const std::string& extra = "") {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string>" + extra + "</dict>";
}

TEST_F(AtlasTest, BadAtlasesAreRefusedWithoutCrashing) {
    // Valid text from which the truncated case is cut; it is loaded whole at the end to show that
    // the builders themselves produce something acceptable.
    const std::string good = plist(frame("a", "{{0,0},{2,2}}"));
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not xml", "{{0,0},{2,2}} frames"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"no plist element", "<dict><key>frames</key><dict/></dict>"},
        {"no frames", "<plist><dict><key>metadata</key><dict><key>textureFileName</key><string>atlas.png"
                      "</string></dict></dict></plist>"},
        {"no metadata", "<plist><dict><key>frames</key><dict>" + frame("a", "{{0,0},{2,2}}") + "</dict></dict></plist>"},
        {"frames is a string", "<plist><dict><key>frames</key><string>x</string><key>metadata</key><dict>"
                               "<key>textureFileName</key><string>atlas.png</string></dict></dict></plist>"},
        {"no texture name", plist(frame("a", "{{0,0},{2,2}}"), "")},
        {"texture missing", plist(frame("a", "{{0,0},{2,2}}"), "absent.png")},
        {"texture not an image", plist(frame("a", "{{0,0},{2,2}}"), "atlas.plist")},
        {"texture escapes the root", plist(frame("a", "{{0,0},{2,2}}"), "../../../etc/passwd")},
        {"no usable frame", plist(frame("a", "{{0,0},{9,9}}"))},
        {"no frames at all", plist("")},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(loadText(c.text)) << c.name;
        // A refusal must also leave a log line, so a missing atlas can be traced.
        EXPECT_FALSE(log.lines.empty()) << c.name;
    }
    // Checked after all the refusals, so a frame left behind by any of them would show.
    EXPECT_EQ(atlases.size(), 0u);
    LogCapture log;
    EXPECT_FALSE(atlases.load("sheets/absent.plist"));
    EXPECT_TRUE(loadText(good));
}

TEST_F(AtlasTest, FramesWithBadValuesAreSkippedAndTheRestKept) {
    // Each entry sits beside a good frame, so the load succeeds and only x is lost. The edge cases
    // miss by one pixel on the 8 by 8 sheet: 7 + 2 = 9 across, and 6 + 3 = 9 down once the 3 by 2
    // frame is turned.
    const struct {
        const char* name;
        std::string entry;
    } bad[] = {
        {"no rectangle", "<key>x</key><dict><key>offset</key><string>{0,0}</string></dict>"},
        {"rectangle missing a number", frame("x", "{{0,0},{2}}")},
        {"rectangle with a word", frame("x", "{{0,zero},{2,2}}")},
        {"unbalanced braces", frame("x", "{{0,0},{2,2}")},
        {"empty item", frame("x", "{{0,},{2,2}}")},
        {"numbers without braces", frame("x", "0,0,2,2")},
        {"infinite", frame("x", "{{0,0},{inf,2}}")},
        {"huge", frame("x", "{{0,0},{1e30,2}}")},
        {"negative origin", frame("x", "{{-1,0},{2,2}}")},
        {"empty size", frame("x", "{{0,0},{0,2}}")},
        {"fractional", frame("x", "{{0.5,0},{2,2}}")},
        {"past the right edge", frame("x", "{{7,0},{2,2}}")},
        {"rotated past the bottom", frame("x", "{{0,6},{3,2}}", "<key>rotated</key><true/>")},
        {"bad offset", frame("x", "{{0,0},{2,2}}", "<key>offset</key><string>{a,b}</string>")},
        {"negative source size", frame("x", "{{0,0},{2,2}}", "<key>sourceSize</key><string>{-2,2}</string>")},
        {"value is not a dictionary", "<key>x</key><string>{{0,0},{2,2}}</string>"},
    };
    for (const auto& c : bad) {
        // Without this, the ok frame of the previous case would satisfy the check even if this
        // load had dropped it.
        atlases.clear();
        LogCapture log;
        EXPECT_TRUE(loadText(plist(c.entry + frame("ok", "{{1,1},{2,3}}")))) << c.name;
        EXPECT_EQ(atlases.find("x"), nullptr) << c.name;
        EXPECT_NE(atlases.find("ok"), nullptr) << c.name;
        EXPECT_EQ(log.count("'x' skipped"), 1u) << c.name;
    }
    // Not rotated, the same rectangle that failed rotated fits.
    EXPECT_TRUE(loadText(plist(frame("y", "{{0,6},{3,2}}"))));
    // Upright, the frame needs 6 + 2 = 8 rows, which just reaches the bottom edge and is allowed.
    EXPECT_NE(atlases.find("y"), nullptr);
}

TEST_F(AtlasTest, SurvivesMutatedFixtureText) {
    const std::vector<std::uint8_t> original = fileBytes(dataDir() / "sheets/atlas.plist");
    std::uint32_t state = 12345;  // fixed seed: the same mutations every run
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> bytes = original;
        for (int k = 0; k < 4; ++k) {
            // A linear congruential step; unsigned arithmetic wraps, so overflow is well defined.
            // The state runs on across rounds, giving each round different changes.
            state = state * 1664525u + 1013904223u;
            // The remainder picks the position and the top eight bits the new value; two of the
            // four changes may hit the same byte.
            bytes[state % bytes.size()] = static_cast<std::uint8_t>(state >> 24);
        }
        LogCapture log;
        // The result is ignored because a damaged text may rightly load or fail; what counts is
        // that it returns and that frames found afterwards stay within the sheet.
        atlases.loadFromMemory(bytes, "sheets/atlas.plist");
        for (const char* name : {"plain", "turned", "trimmed"}) {
            if (const engine::SpriteFrame* f = atlases.find(name)) {
                // A rotated frame lies on its side, so its height is what it takes up across the
                // sheet.
                const float w = f->rotated ? f->rect.size.height : f->rect.size.width;
                EXPECT_LE(f->rect.origin.x + w, 8.0f) << "seed round " << round;
            }
        }
    }
}

}  // namespace

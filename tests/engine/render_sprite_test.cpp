/*
 * Checks how sprites and digit labels turn an image, an atlas frame or a string into a content
 * size, an anchor and the quads of a draw list. Nodes are hung on the fixture's scene and the
 * stage builds the list from it, so placement is checked as numbers, without drawing a pixel. The
 * atlas is loaded before each test because frame sprites are created by frame name alone. Missing
 * images are also followed through the captured log.
 */
#include <gtest/gtest.h>

#include "render_test_support.h"
#include "stage_fixture.h"

namespace {

using enginetest::dataDir;
using enginetest::LogCapture;

class SpriteTest : public enginetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // The sheet's path is relative to this root, so the root comes first. A failed load is a
        // fatal failure here, and the test body is then not run.
        stage().resources().setRoot(dataDir());
        ASSERT_TRUE(stage().atlases().load("sheets/atlas.plist"));
    }
};

TEST_F(SpriteTest, ImageAndFrameSpritesTakeTheirSourceSizeAndCentreAnchor) {
    // The sizes are those of the upright, untrimmed artwork: "turned" is 3 x 2 however it lies in
    // the sheet, and "trimmed" is 6 x 6 although only 2 x 2 of it is stored.
    const struct {
        engine::Sprite* sprite;
        engine::Size size;
    } cases[] = {
        {engine::Sprite::create("glyphs.png"), {12, 10}},
        {engine::Sprite::createWithFrame("plain"), {4, 2}},
        {engine::Sprite::createWithFrame("turned"), {3, 2}},
        {engine::Sprite::createWithFrame("trimmed"), {6, 6}},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.sprite, nullptr);
        EXPECT_TRUE(c.sprite->hasImage()) << c.sprite->imageName();
        EXPECT_EQ(c.sprite->getContentSize(), c.size) << c.sprite->imageName();
        EXPECT_EQ(c.sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    }
}

TEST_F(SpriteTest, AMissingImageGivesAnEmptySpriteThatDrawsNothing) {
    LogCapture log;
    engine::Sprite* fromFile = engine::Sprite::create("absent.png");
    engine::Sprite* fromFrame = engine::Sprite::createWithFrame("res/absent.png");
    for (engine::Sprite* sprite : {fromFile, fromFrame}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_FALSE(sprite->hasImage());
        EXPECT_EQ(sprite->getContentSize(), engine::Size());
        scene->addChild(sprite);
    }
    EXPECT_TRUE(stage().buildDrawList().empty());
    // The fragment also matches "res/absent.png", so this is one line for each sprite; building
    // the draw list adds none.
    EXPECT_EQ(log.count("absent.png"), 2u);
}

// The trimmed 2x2 rect of a 6x6 source sits at the source centre moved by the offset (1, -1).
TEST_F(SpriteTest, ATrimmedFrameIsDrawnAtItsOffsetInsideTheSourceSize) {
    engine::Sprite* sprite = engine::Sprite::createWithFrame("trimmed");
    sprite->setPosition(100, 200);
    sprite->setOpacity(51);
    scene->addChild(sprite);
    const engine::DrawList list = stage().buildDrawList();
    ASSERT_EQ(list.size(), 1u);
    const engine::Quad& quad = list[0];
    EXPECT_EQ(quad.source, engine::Rect(0, 4, 2, 2));
    EXPECT_EQ(quad.size, engine::Size(2, 2));
    // The 6 x 6 source is centred on (100, 200). The offset moves the centre to (101, 199), and
    // half of 2 x 2 either way gives the corners (100, 198) and (102, 200).
    EXPECT_EQ(quad.transform.apply({0, 0}), engine::Vec2(100, 198));
    EXPECT_EQ(quad.transform.apply({2, 2}), engine::Vec2(102, 200));
    // 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(quad.opacity, 0.2f);
    EXPECT_FALSE(quad.rotated);
}

TEST_F(SpriteTest, DigitLabelLaysOutOneQuadPerGlyphAndKeepsBlanksAdvance) {
    // glyphs.png: 3 x 2 cells of 4x5 for ". / 0 1 2 3"; "4", "x" and "-" have no cell.
    engine::DigitLabel* label = engine::DigitLabel::create("0", "glyphs.png", 4, 5, '.');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), engine::Size(4, 5));
    label->setString("/1x24-0");
    EXPECT_EQ(label->getString(), "/1x24-0");
    EXPECT_EQ(label->getContentSize(), engine::Size(28, 5));
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    label->setPosition(50, 40);
    scene->addChild(label);

    const engine::DrawList list = stage().buildDrawList();
    // A glyph's cell is its distance from '.', counted along the rows of three: '1' is 3, so
    // column 0 of row 1, source (0, 5). Skipped characters still take 4 points, which puts '2' at
    // 12 and '0' at 24.
    const struct {
        float x;
        engine::Rect source;
    } expected[] = {{0, {4, 0, 4, 5}}, {4, {0, 5, 4, 5}}, {12, {4, 5, 4, 5}}, {24, {8, 0, 4, 5}}};
    ASSERT_EQ(list.size(), std::size(expected));
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].source, expected[i].source) << i;
        EXPECT_EQ(list[i].size, engine::Size(4, 5)) << i;
        // Content origin is the position minus half the content size: (36, 37.5).
        EXPECT_EQ(list[i].transform.apply({0, 0}), engine::Vec2(36 + expected[i].x, 37.5f)) << i;
    }
}

// A score shown again as it stands (the page's warm-up does so) must not cost a frame at rest.
TEST_F(SpriteTest, DigitLabelRedrawsOnlyForAnotherText) {
    engine::DigitLabel* label = engine::DigitLabel::create("", "glyphs.png", 4, 5, '.');
    ASSERT_NE(label, nullptr);
    // Without text the width is 0, but the height of a line stays.
    EXPECT_EQ(label->getContentSize(), engine::Size(0, 5));
    scene->addChild(label);
    label->setString("12");
    // Uses up the redraw owed for adding the label and setting "12", so the checks below see only
    // the calls after it.
    frames(1);
    ASSERT_FALSE(stage().isDirty());
    label->setString("12");
    EXPECT_FALSE(stage().isDirty());
    label->setString("13");
    EXPECT_TRUE(stage().isDirty());
}

TEST_F(SpriteTest, DigitLabelWithoutItsGlyphImageKeepsItsTextAndSize) {
    LogCapture log;
    engine::DigitLabel* label = engine::DigitLabel::create("/12", "absent.png", 31, 35, '.');
    ASSERT_NE(label, nullptr);
    // The size comes from the cell size passed in, not from the image: 3 characters x 31 = 93.
    EXPECT_EQ(label->getContentSize(), engine::Size(93, 35));
    scene->addChild(label);
    EXPECT_TRUE(stage().buildDrawList().empty());
    EXPECT_EQ(log.count("absent.png"), 1u);
}

}  // namespace

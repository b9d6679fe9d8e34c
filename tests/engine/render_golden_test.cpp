// A small scene rasterized and compared pixel for pixel with tests/engine/data/raster_golden.png.
// After an intended change to drawing, regenerate the picture and look at it before committing:
//   GRIDZ_REGENERATE_GOLDEN=1 build/<dir>/bin/engine_tests --gtest_filter='RasterGolden.*'
#include <cstdlib>

#include "render_test_support.h"
#include "stage_fixture.h"

namespace {

using enginetest::dataDir;

// Fixture that gives the stage a 48 by 32 view with one design unit to a pixel and loads the test
// atlas, so that sprites can be made by frame name.
class RasterGolden : public enginetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        auto view = std::make_unique<engine::View>("golden");
        view->setFrameSize(48, 32);
        view->setDesignResolutionSize(48, 32, engine::ResolutionPolicy::ShowAll);
        stage().setView(std::move(view));
        // The root comes before the load, whose path is relative to it. If the load fails,
        // googletest does not run the test body.
        stage().resources().setRoot(dataDir());
        ASSERT_TRUE(stage().atlases().load("sheets/atlas.plist"));
    }

    engine::Node* add(engine::Node* node, float x, float y, float scale = 1, std::uint8_t opacity = 255) {
        node->setPosition(x, y);
        node->setScale(scale);
        node->setOpacity(opacity);
        scene->addChild(node);
        return node;
    }
};

TEST_F(RasterGolden, SpritesWithOpacityScaleAndAColourLayerMatchTheCommittedPicture) {
    // This opaque layer fills the frame and goes in first. All nodes share one z, so each later
    // one is drawn over those before it.
    add(engine::ColorLayer::create({30, 60, 90, 255}, 48, 32), 0, 0);
    add(engine::ColorLayer::create({255, 0, 0, 255}, 10, 8), 2, 2, 1, 128);
    add(engine::Sprite::createWithFrame("plain"), 12, 22, 3);              // stretched
    add(engine::Sprite::createWithFrame("turned"), 30, 22, 1, 200);        // rotated in the atlas, faded
    add(engine::Sprite::createWithFrame("trimmed"), 40, 8, 2);             // trimmed with an offset
    add(engine::Sprite::create("glyphs.png"), 24, 8, 0.5f);                // shrunk
    add(engine::DigitLabel::create("/20", "glyphs.png", 4, 5, '.'), 24, 27);

    engine::SoftwareRenderer renderer;
    renderer.present(stage().buildDrawList(), *stage().getView());
    const engine::Framebuffer& frame = renderer.framebuffer();
    const auto golden = dataDir() / "raster_golden.png";
    // Any value of the variable, even an empty one, rewrites the picture. The run then counts as
    // skipped, not passed, since nothing was compared.
    if (std::getenv("GRIDZ_REGENERATE_GOLDEN")) {
        ASSERT_TRUE(engine::writePng(frame, golden));
        GTEST_SKIP() << "wrote " << golden;
    }
    const auto expected = engine::decodeImage(enginetest::fileBytes(golden));
    ASSERT_TRUE(expected) << golden;
    // The sizes must match before the loop, which reads the expected bytes by the frame's width
    // and height and would run past the end of a smaller picture.
    ASSERT_EQ(expected->width, frame.width);
    ASSERT_EQ(expected->height, frame.height);
    int differing = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // Four bytes a pixel, row after row: pixel 2,1 starts at byte (1 * 48 + 2) * 4 = 200.
            const std::uint8_t* e = &expected->rgba[static_cast<std::size_t>(y * frame.width + x) * 4];
            const engine::Color4B got = frame.at(x, y);
            // The match is exact, alpha included. Every difference counts, but only the first five
            // are printed.
            if (got != engine::Color4B{e[0], e[1], e[2], e[3]} && ++differing <= 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << " differs";
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace

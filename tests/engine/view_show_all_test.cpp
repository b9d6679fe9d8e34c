#include <gtest/gtest.h>

#include "engine/view.h"

namespace {

using namespace engine;

// The start-up rule: the design size keeps the frame's aspect, at least 750 x 1334.
Size designFor(Size frame) {
    const float sx = 750.0f / frame.width;
    const float sy = 1334.0f / frame.height;
    const float s = sx < sy ? sy : sx;
    return {frame.width * s, frame.height * s};
}

TEST(ViewShowAll, StartUpDesignSizesFillTheFrame) {
    struct Case { Size frame; Size design; };
    const Case cases[] = {
        {{750, 1334}, {750, 1334}},
        {{1080, 1920}, {750.375f, 1334}},
        {{1536, 2048}, {1000.5f, 1334}},
        {{1080, 2340}, {750, 1625}},
    };
    for (const Case& c : cases) {
        View view("test");
        view.setFrameSize(c.frame.width, c.frame.height);
        const Size design = designFor(view.getFrameSize());
        view.setDesignResolutionSize(design.width, design.height, ResolutionPolicy::ShowAll);
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        EXPECT_NEAR(design.width, c.design.width, 0.01f);
        EXPECT_NEAR(design.height, c.design.height, 0.5f);
        EXPECT_EQ(view.getVisibleSize(), design);
        EXPECT_FLOAT_EQ(view.getScaleX(), c.frame.width / design.width);
        EXPECT_FLOAT_EQ(view.getScaleY(), view.getScaleX());

        // Pixel corners: top left is the design's top left, bottom right its bottom right.
        const Vec2 topLeft = view.frameToDesign({0, 0});
        const Vec2 bottomRight = view.frameToDesign({c.frame.width, c.frame.height});
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, design.height, 1e-2);
        EXPECT_NEAR(bottomRight.x, design.width, 1e-2);
        EXPECT_NEAR(bottomRight.y, 0, 1e-2);
        const Vec2 pixel = view.designToFrame().apply(topLeft);
        EXPECT_NEAR(pixel.x, 0, 1e-2);
        EXPECT_NEAR(pixel.y, 0, 1e-2);
    }
}

TEST(ViewShowAll, OtherAspectIsCentredWithBorders) {
    View view("test");
    view.setFrameSize(1536, 2048);  // wider than 750 x 1334
    view.setDesignResolutionSize(750, 1334, ResolutionPolicy::ShowAll);
    const float s = 2048.0f / 1334.0f;
    EXPECT_FLOAT_EQ(view.getScaleX(), s);
    const float border = (1536 - 750 * s) / 2;
    const Vec2 leftEdge = view.frameToDesign({border, 0});
    EXPECT_NEAR(leftEdge.x, 0, 1e-3);
    EXPECT_NEAR(leftEdge.y, 1334, 1e-3);
    const Vec2 centre = view.frameToDesign({768, 1024});
    EXPECT_NEAR(centre.x, 375, 1e-3);
    EXPECT_NEAR(centre.y, 667, 1e-3);
    EXPECT_EQ(view.getVisibleSize(), Size(750, 1334));
}

TEST(ViewShowAll, EmptyFrameKeepsAUsableMapping) {
    View view("test");
    view.setFrameSize(0, 0);
    view.setDesignResolutionSize(750, 1334, ResolutionPolicy::ShowAll);
    const Vec2 p = view.frameToDesign({0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace

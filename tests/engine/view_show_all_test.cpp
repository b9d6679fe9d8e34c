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

// A window resized or a phone turned: the frame changes, the design size stays, and the design
// area is shown whole and centred with even bars; touches map back through the same viewport.
TEST(ViewShowAll, NewFrameSizesKeepTheDesignAndLetterboxIt) {
    struct Case {
        Size frame;
        Rect viewport;  // whole pixels
    };
    const Case cases[] = {
        {{750, 1334}, {0, 0, 750, 1334}},           // as launched
        {{375, 667}, {0, 0, 375, 667}},             // smaller, same shape
        {{1334, 750}, {456, 0, 422, 750}},          // turned: bars left and right
        {{750, 2000}, {0, 333, 750, 1334}},         // taller: bars above and below
        {{1921, 1080}, {657, 0, 607, 1080}},        // odd leftover pixel: bars differ by at most one
        {{1, 1}, {0, 0, 1, 1}},
    };
    View view("test");
    view.setFrameSize(750, 1334);
    view.setDesignResolutionSize(750, 1334, ResolutionPolicy::ShowAll);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        view.setFrameSize(c.frame.width, c.frame.height);
        EXPECT_EQ(view.getDesignResolutionSize(), Size(750, 1334));
        EXPECT_EQ(view.getVisibleSize(), Size(750, 1334));
        const Rect pixels = view.getViewportPixels();
        EXPECT_EQ(pixels, c.viewport);
        const float left = pixels.minX(), right = c.frame.width - pixels.maxX();
        const float top = pixels.minY(), bottom = c.frame.height - pixels.maxY();
        EXPECT_LE(std::abs(left - right), 1.0f);
        EXPECT_LE(std::abs(top - bottom), 1.0f);
        // The viewport's corners are the design's corners, and its centre the design's centre.
        const Rect exact = view.getViewportRect();
        EXPECT_NEAR(exact.size.width / exact.size.height, 750.0f / 1334.0f, 2e-3);
        const Vec2 topLeft = view.frameToDesign(exact.origin);
        EXPECT_NEAR(topLeft.x, 0, 1e-2);
        EXPECT_NEAR(topLeft.y, 1334, 1e-2);
        const Vec2 centre = view.frameToDesign({c.frame.width / 2, c.frame.height / 2});
        EXPECT_NEAR(centre.x, 375, 0.5);
        EXPECT_NEAR(centre.y, 667, 0.5);
        const Vec2 back = view.designToFrame().apply(view.frameToDesign({left + 0.25f, c.frame.height - 0.5f}));
        EXPECT_NEAR(back.x, left + 0.25f, 1e-2);
        EXPECT_NEAR(back.y, c.frame.height - 0.5f, 1e-2);
    }
}

#include <gtest/gtest.h>

#include "window_zoom.h"

namespace gridz::desktop {
namespace {

TEST(WindowZoom, LargestZoomThatFitsNeverAboveOne) {
    const struct {
        engine::Size frame, screen;
        float zoom;
    } cases[] = {
        {{750, 1334}, {1024, 1400}, 1.0f},                          // fits as it is
        {{750, 1334}, {3840, 2160}, 1.0f},                          // never enlarged
        {{1080, 1920}, {1920, 1080}, (1080 - kTitleBarAllowance) / 1920},  // height bound
        {{1536, 1000}, {768, 2000}, 0.5f},                          // width bound
        {{750, 1334}, {0, 0}, 1.0f},                                // screen unknown
        {{750, 1334}, {800, 20}, 1.0f},                             // nonsense screen
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(zoomToFit(c.frame, c.screen), c.zoom) << c.frame.width << "x" << c.frame.height;
}

}  // namespace
}  // namespace gridz::desktop

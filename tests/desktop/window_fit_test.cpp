/*
 * Checks the arithmetic that sizes and places a window, using tables of boxes and no real window.
 * The first test feeds fitWindow frame sizes, zooms and display areas, compares the exact box,
 * then checks margins and shape as general rules. The second hands placeWindow a remembered box
 * and expects either that box unchanged or the one fitWindow gives for the first display.
 */
#include <gtest/gtest.h>

#include <limits>

#include "window_fit.h"

namespace engine::sdl {

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in engine::sdl, outside
// the unnamed namespace. A failed comparison then reads like 391x696+487+16.
void PrintTo(const WindowBox& b, std::ostream* out) { *out << b.width << "x" << b.height << "+" << b.x << "+" << b.y; }

namespace {

// An infinite zoom leaves the display as the only limit, so the window may even outgrow the frame:
// on 2560x1440 the 1334 high frame becomes 1368.
constexpr float kLargest = std::numeric_limits<float>::infinity();

// Screens of laptops and desktops, with and without a taskbar, at pixel scales 1 and 2: the
// window and its frame lie wholly on the usable area, the margins kept, the game's shape kept.
TEST(WindowFit, WindowsFitTheUsableAreaInTheGamesShape) {
    const Decorations titleBar;  // assumed before the window manager tells
    // The first row worked out: 768 less two margins of 16 and 40 for the assumed decorations
    // leaves a height of 696; 696 * 750 / 1334 = 391.3, cut to 391; (1366 - 391) / 2 = 487.5, cut
    // to x = 487.
    const struct {
        const char* what;
        Size frame;
        float zoom;
        DisplayArea display;
        std::optional<Decorations> around;
        WindowBox box;
    } cases[] = {
        {"1366x768 laptop, largest", {750, 1334}, kLargest, {{0, 0, 1366, 768}}, {}, {487, 16, 391, 696}},
        {"same, taskbar below", {750, 1334}, kLargest, {{0, 0, 1366, 728}}, {}, {499, 16, 368, 656}},
        {"1920x1080, panel above", {750, 1334}, kLargest, {{0, 27, 1920, 1053}}, {}, {684, 43, 551, 981}},
        {"2560x1440, largest", {750, 1334}, kLargest, {{0, 0, 2560, 1440}}, {}, {895, 16, 769, 1368}},
        {"2560x1440 at 0.7 fits as asked", {750, 1334}, 0.7f, {{0, 0, 2560, 1440}}, {}, {1017, 233, 525, 933}},
        {"high-DPI 1280x720 points", {750, 1334}, kLargest, {{0, 0, 1280, 720}, 2.0f}, {}, {458, 16, 364, 648}},
        {"--frame 1x on a 2x display", {400, 300}, 1.0f, {{0, 0, 1280, 800}, 2.0f}, {}, {540, 305, 200, 150}},
        {"landscape frame on 1366x768", {1334, 750}, 1.0f, {{0, 0, 1366, 768}}, {}, {64, 16, 1237, 696}},
        {"second display to the right", {750, 1334}, kLargest, {{1920, 0, 1366, 768}}, {}, {2407, 16, 391, 696}},
        {"frame told by the window manager", {750, 1334}, kLargest, {{0, 0, 1366, 768}},
         Decorations{20, 1, 5, 1}, {482, 16, 399, 711}},
        {"tiny screen: never below the minimum", {750, 1334}, kLargest, {{0, 0, 200, 150}}, {}, {40, 0, 120, 120}},
        {"no display known", {750, 1334}, 0.7f, {{0, 0, 0, 0}}, {}, {0, 0, 525, 933}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowBox box = fitWindow(c.frame, c.zoom, c.display, c.around);
        EXPECT_EQ(box, c.box);
        const Decorations around = c.around.value_or(titleBar);
        const WindowBox& area = c.display.usable;
        // The rules below cannot hold on the 200x150 screen, where the 120x120 minimum overrides
        // the shape, nor on the unknown display of width 0.
        if (area.width < 300 || box.width == kMinWindowSide) continue;  // no room: nothing more to hold
        EXPECT_GE(box.x, area.x + kScreenMargin);
        EXPECT_GE(box.y, area.y + kScreenMargin);
        EXPECT_LE(box.x + around.left + box.width + around.right, area.x + area.width - kScreenMargin);
        EXPECT_LE(box.y + around.top + box.height + around.bottom, area.y + area.height - kScreenMargin);
        // Sides are whole pixels, so the ratio drifts a little: 1237 / 696 = 1.7773 against 1334 /
        // 750 = 1.7787.
        EXPECT_NEAR(float(box.width) / float(box.height), c.frame.width / c.frame.height, 0.005f);
    }
}

TEST(WindowFit, ARememberedPlaceIsUsedOnlyWhereItLiesWhollyOnADisplay) {
    const std::vector<DisplayArea> displays{{{0, 0, 1366, 768}}, {{1366, 0, 1920, 1080}}};
    const WindowBox fit = fitWindow({750, 1334}, kLargest, displays.front());
    const struct {
        const char* what;
        // One display must hold the whole box: x 1200 plus 391 ends at 1591, past the first
        // display's 1366, so it is refused although the second display begins right there.
        std::optional<WindowBox> remembered;
        WindowBox box;
    } cases[] = {
        {"first run", std::nullopt, fit},
        {"on the first display", WindowBox{100, 40, 391, 696}, {100, 40, 391, 696}},
        {"on the second display, resized wide", WindowBox{1500, 100, 1200, 700}, {1500, 100, 1200, 700}},
        {"taller than the screen now", WindowBox{100, 40, 391, 900}, fit},
        {"above the top edge", WindowBox{100, -83, 391, 696}, fit},
        {"across both displays", WindowBox{1200, 40, 391, 696}, fit},
        {"on a display unplugged since", WindowBox{4000, 40, 391, 696}, fit},
        {"too small to use", WindowBox{100, 40, 20, 30}, fit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placeWindow({750, 1334}, kLargest, displays, c.remembered), c.box);
    }
}

}  // namespace
}  // namespace engine::sdl

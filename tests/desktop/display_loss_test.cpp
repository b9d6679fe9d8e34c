#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

#include "display_loss.h"

namespace engine::sdl {
namespace {

// What the window does when its display goes: the host's part runs, then the process ends with
// status 1 at once; the destructors of this frame never run (they would reach the display).
TEST(DisplayLoss, TheHostsPartRunsThenTheProcessEndsWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct WouldReachTheDisplay {
        ~WouldReachTheDisplay() { std::fputs("torn down\n", stderr); }
    };
    EXPECT_EXIT(
        {
            const WouldReachTheDisplay window;
            watchDisplay([] { std::fputs("store closed\n", stderr); });
            endForLostDisplay();
        },
        testing::ExitedWithCode(1), "^store closed\n$");
}

}  // namespace
}  // namespace engine::sdl

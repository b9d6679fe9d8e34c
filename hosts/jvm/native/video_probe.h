#pragma once
// Counts throws of the rewarded-video event and the ones that ran off the main thread, so the
// Java test can check what the game's listeners saw.
#include <atomic>

namespace gridz_jvm {

struct VideoProbe {
    std::atomic<int> events{0};
    std::atomic<int> offMain{0};
};

VideoProbe& videoProbe();
// Zeroes the counts and listens on the game's event bus (after the stage was reset).
void listenForVideoEvents();

}  // namespace gridz_jvm

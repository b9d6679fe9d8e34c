/*
 * Derives frame times from two things that ran() records: when the last frame ran and how many in
 * a row drew nothing.
 */
#include "frame_pacer.h"

#include <algorithm>

namespace engine::sdl {

double FramePacer::nextFrame() const {
    if (lastFrame_ < 0) return 0.0;
    return lastFrame_ + (idle() ? kIdlePollSeconds : interval_);
}

double FramePacer::waitSeconds(double now) const { return std::max(0.0, nextFrame() - now); }

double FramePacer::delta(double now) const {
    if (lastFrame_ < 0 || resumed_) return interval_;
    // An idle poll keeps pending timers on real time; nothing is animating then.
    return std::clamp(now - lastFrame_, 0.0, idle() ? kIdlePollSeconds : kMaxDeltaSeconds);
}

void FramePacer::ran(double now, bool drew) {
    lastFrame_ = now;
    resumed_ = false;
    if (drew) {
        quietFrames_ = 0;
    } else if (quietFrames_ < kQuietFramesBeforeIdle) {
        ++quietFrames_;
    }
}

void FramePacer::wake() {
    // Tested before the count is reset, as idle() is false afterwards. The flag makes the next
    // delta one plain interval; otherwise the idle gap would count, up to 0.1 s.
    if (idle()) resumed_ = true;
    quietFrames_ = 0;
}

}  // namespace engine::sdl

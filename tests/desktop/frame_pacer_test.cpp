/*
 * Checks the pacer that decides when the next frame runs, how long the loop may wait and how much
 * time that frame is handed. Moments are passed in as plain seconds, so nothing here sleeps or
 * reads a clock. The tests report frames with ran(), which sets both the last frame's time and the
 * count of quiet frames, then question the pacer about a chosen later moment.
 */
#include <gtest/gtest.h>

#include "frame_pacer.h"

namespace engine::sdl {
namespace {

constexpr double kInterval = 1.0 / 60.0;

// Runs `frames` frames back to back at the interval, none of them drawing.
double runQuiet(FramePacer& pacer, double now, int frames) {
    for (int i = 0; i < frames; ++i, now += kInterval) pacer.ran(now, false);
    // The loop has already stepped past the last frame, so one interval comes off to give the time
    // that frame ran.
    return now - kInterval;
}

TEST(FramePacer, FirstFrameIsDueAtOnce) {
    FramePacer pacer(kInterval);
    EXPECT_TRUE(pacer.due(100.0));
    EXPECT_DOUBLE_EQ(pacer.waitSeconds(100.0), 0.0);
    EXPECT_DOUBLE_EQ(pacer.delta(100.0), kInterval);
}

TEST(FramePacer, DrawingFramesRunAtTheInterval) {
    FramePacer pacer(kInterval);
    pacer.ran(10.0, true);
    EXPECT_FALSE(pacer.due(10.0 + kInterval / 2));
    EXPECT_NEAR(pacer.waitSeconds(10.0 + kInterval / 4), kInterval * 3 / 4, 1e-12);
    EXPECT_TRUE(pacer.due(10.0 + kInterval));
    // 10.02 is past the due time of about 10.0167; the delta is the real time elapsed, not the
    // nominal interval.
    EXPECT_NEAR(pacer.delta(10.02), 0.02, 1e-12);
}

TEST(FramePacer, AStallIsHandedOverClamped) {
    FramePacer pacer(kInterval);
    pacer.ran(10.0, true);
    EXPECT_DOUBLE_EQ(pacer.delta(13.0), FramePacer::kMaxDeltaSeconds);
}

TEST(FramePacer, QuietFramesMakeTheLoopIdleAndPollSlowly) {
    FramePacer pacer(kInterval);
    double last = runQuiet(pacer, 0.0, FramePacer::kQuietFramesBeforeIdle - 1);
    EXPECT_FALSE(pacer.idle());
    last = runQuiet(pacer, last + kInterval, 1);
    ASSERT_TRUE(pacer.idle());
    EXPECT_FALSE(pacer.due(last + 0.1));
    EXPECT_NEAR(pacer.waitSeconds(last), FramePacer::kIdlePollSeconds, 1e-12);
    // Poll frames keep pending timers on real time, up to one poll period.
    EXPECT_NEAR(pacer.delta(last + FramePacer::kIdlePollSeconds), FramePacer::kIdlePollSeconds, 1e-12);
    // While idle the clamp is the poll period, however long the gap.
    EXPECT_NEAR(pacer.delta(last + 5.0), FramePacer::kIdlePollSeconds, 1e-12);
}

TEST(FramePacer, AFrameThatDrawsKeepsTheLoopAwake) {
    FramePacer pacer(kInterval);
    double last = runQuiet(pacer, 0.0, FramePacer::kQuietFramesBeforeIdle - 1);
    pacer.ran(last + kInterval, true);
    // The two quiet runs together pass the threshold, but the drawing frame between them restarts
    // the count.
    runQuiet(pacer, last + 2 * kInterval, FramePacer::kQuietFramesBeforeIdle - 1);
    EXPECT_FALSE(pacer.idle());
}

TEST(FramePacer, WakingFromIdleRunsAFrameAtOnceWithAnOrdinaryDelta) {
    FramePacer pacer(kInterval);
    const double last = runQuiet(pacer, 0.0, FramePacer::kQuietFramesBeforeIdle);
    ASSERT_TRUE(pacer.idle());
    const double later = last + 0.2;
    pacer.wake();
    EXPECT_FALSE(pacer.idle());
    EXPECT_TRUE(pacer.due(later));
    // 0.2 s have gone by since the last frame, yet the waking frame gets one interval, so
    // animations do not jump.
    EXPECT_DOUBLE_EQ(pacer.delta(later), kInterval);
    pacer.ran(later, true);
    EXPECT_NEAR(pacer.delta(later + 0.017), 0.017, 1e-12);
}

TEST(FramePacer, WakingWhileAwakeDoesNotRunFramesFaster) {
    FramePacer pacer(kInterval);
    pacer.ran(5.0, true);
    pacer.wake();
    EXPECT_FALSE(pacer.due(5.0 + kInterval / 2));
}

}  // namespace
}  // namespace engine::sdl

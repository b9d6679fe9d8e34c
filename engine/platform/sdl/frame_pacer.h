#pragma once
// When the desktop loop runs the next frame, how long it may sleep until then, and the delta it
// hands the stage. While frames keep drawing the loop runs at the frame interval; after a run of
// frames that drew nothing it goes idle and only polls at a low rate (or wakes on an event), so
// an idle window costs next to nothing.
namespace engine::sdl {

class FramePacer {
public:
    // Frames in a row that drew nothing before the loop goes idle.
    static constexpr int kQuietFramesBeforeIdle = 30;
    // How often an idle loop still runs a frame, so queued work and timers are never stuck.
    static constexpr double kIdlePollSeconds = 0.25;
    // The longest delta handed over after a stall (a dragged window, a slow frame).
    static constexpr double kMaxDeltaSeconds = 0.1;

    explicit FramePacer(double frameInterval) : interval_(frameInterval) {}

    // All times are seconds on one monotonic clock.
    bool due(double now) const { return now >= nextFrame(); }
    double waitSeconds(double now) const;
    double delta(double now) const;
    // Records a frame run at `now`; `drew` says whether it reached the renderer.
    void ran(double now, bool drew);
    // Input or a wake-up arrived: run at the full rate again.
    void wake();
    bool idle() const { return quietFrames_ >= kQuietFramesBeforeIdle; }
    void setInterval(double frameInterval) { interval_ = frameInterval; }

private:
    double nextFrame() const;

    double interval_;
    double lastFrame_ = -1.0;  // no frame yet: the first one is due at once
    int quietFrames_ = 0;
    bool resumed_ = false;     // woken from idle: what the wake-up starts begins at an ordinary step
};

}  // namespace engine::sdl

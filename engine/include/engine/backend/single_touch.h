#pragma once
// Part of the backend kit: what a backend may build on and rely on, and nothing of the core's
// internals. This header folds mouse and touch-screen input into the one touch the stage takes:
// the first pointer to go down owns the touch until it lifts; other pointers are ignored meanwhile.
#include <cstdint>
#include <optional>

#include "engine/geometry.h"
#include "engine/input.h"

namespace engine {

struct PointerId {
    enum class Kind { Mouse, Finger };
    Kind kind = Kind::Mouse;
    std::int64_t id = 0;  // the finger id; 0 for the mouse
    constexpr bool operator==(const PointerId&) const = default;
};

// One phase of the single touch, at a frame pixel (origin top left, y down).
struct TouchStep {
    TouchPhase phase = TouchPhase::Began;
    Vec2 framePixel;
    PointerKind kind = PointerKind::Finger;  // of the pointer that owns the touch
    constexpr bool operator==(const TouchStep&) const = default;
};

class SingleTouch {
public:
    std::optional<TouchStep> down(PointerId pointer, Vec2 framePixel);
    // `stillPressed` false means the release was missed (it happened outside the window): the
    // touch ends where the pointer now is.
    std::optional<TouchStep> move(PointerId pointer, Vec2 framePixel, bool stillPressed = true);
    std::optional<TouchStep> up(PointerId pointer, Vec2 framePixel);
    // The window lost focus or is going away: a touch in progress is cancelled where it last was.
    std::optional<TouchStep> cancel();
    bool active() const { return owner_.has_value(); }

private:
    std::optional<PointerId> owner_;
    Vec2 last_;
};

}  // namespace engine

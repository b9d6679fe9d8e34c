/*
 * Reduces several pointers to a single touch: the first pointer down owns it, and the others yield
 * nothing until the owner goes up or the touch is cancelled.
 */
#include "engine/backend/single_touch.h"

namespace engine {

namespace {

PointerKind kindOf(PointerId pointer) {
    return pointer.kind == PointerId::Kind::Mouse ? PointerKind::Mouse : PointerKind::Finger;
}

}  // namespace

std::optional<TouchStep> SingleTouch::down(PointerId pointer, Vec2 framePixel) {
    if (owner_) return std::nullopt;
    owner_ = pointer;
    last_ = framePixel;
    return TouchStep{TouchPhase::Began, framePixel, kindOf(pointer)};
}

std::optional<TouchStep> SingleTouch::move(PointerId pointer, Vec2 framePixel, bool stillPressed) {
    if (owner_ != pointer) return std::nullopt;
    // A move with the press gone ends the touch, which frees the owner for the next down().
    if (!stillPressed) return up(pointer, framePixel);
    last_ = framePixel;
    return TouchStep{TouchPhase::Moved, framePixel, kindOf(pointer)};
}

std::optional<TouchStep> SingleTouch::up(PointerId pointer, Vec2 framePixel) {
    if (owner_ != pointer) return std::nullopt;
    owner_.reset();
    last_ = framePixel;
    return TouchStep{TouchPhase::Ended, framePixel, kindOf(pointer)};
}

std::optional<TouchStep> SingleTouch::cancel() {
    if (!owner_) return std::nullopt;
    // Read before the reset, which empties `owner_`; the location reported is the last one seen.
    const PointerKind kind = kindOf(*owner_);
    owner_.reset();
    return TouchStep{TouchPhase::Cancelled, last_, kind};
}

}  // namespace engine

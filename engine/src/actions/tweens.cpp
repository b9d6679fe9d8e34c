// The actions that move one property of the target from its value at start to an end value.
#include <algorithm>
#include <cmath>

#include "actions/interpolate.h"
#include "engine/actions.h"
#include "engine/node.h"

namespace engine {

ScaleTo* ScaleTo::create(float seconds, float scale) { return create(seconds, scale, scale); }

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    ScaleTo* action = makeRef<ScaleTo>();
    if (!action) return nullptr;
    // A negative time becomes 0, which Action::step turns into a jump to the end value.
    action->duration_ = std::max(0.0f, seconds);
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    return action;
}

// The start is read here and not in create, so a scale in a sequence carries on from where the
// earlier members left the node.
void ScaleTo::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(interpolate(startX_, endX_, t));
    target_->setScaleY(interpolate(startY_, endY_, t));
}

MoveBy* MoveBy::create(float seconds, Vec2 delta) {
    MoveBy* action = makeRef<MoveBy>();
    if (!action) return nullptr;
    action->duration_ = std::max(0.0f, seconds);
    action->delta_ = delta;
    return action;
}

// The end is fixed relative to this position: each update sets the position outright, so a move
// made by other code meanwhile is overwritten.
void MoveBy::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    const Vec2 end = start_ + delta_;
    target_->setPosition(interpolate(start_.x, end.x, t), interpolate(start_.y, end.y, t));
}

FadeTo* FadeTo::create(float seconds, std::uint8_t opacity) {
    FadeTo* action = makeRef<FadeTo>();
    if (!action) return nullptr;
    action->duration_ = std::max(0.0f, seconds);
    action->to_ = opacity;
    return action;
}

// Fades from whatever opacity the node has now.
void FadeTo::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // Rounded, as the cast alone would cut the fraction off: 255 to 0 at 0.5 gives 127.5, set as
    // 128.
    const float value = std::round(interpolate(from_, to_, t));
    // Clamped first, because casting a float outside the byte's range is undefined.
    target_->setOpacity(static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f)));
}

}  // namespace engine

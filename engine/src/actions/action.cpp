/*
 * Turns the time of each frame into progress from 0 to 1 for update, which gives an action its
 * effect.
 */
#include "engine/actions.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    elapsed_ = 0.0;
}

void Action::step(float dt) {
    elapsed_ += dt;
    // Also catches a zero duration before the division below.
    if (isDone() || duration_ <= 0.0f) {
        update(1.0f);
        return;
    }
    update(static_cast<float>(std::min(1.0, elapsed_ / duration_)));
}

bool Action::isDone() const { return elapsed_ >= static_cast<double>(duration_) - kActionTimeSlack; }

void Action::stop() { target_ = nullptr; }

Wait* Wait::create(float seconds) {
    Wait* wait = makeRef<Wait>();
    if (wait) wait->duration_ = std::max(0.0f, seconds);
    return wait;
}

}  // namespace engine

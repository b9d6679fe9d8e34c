/*
 * Bends the progress given to an inner action so that it starts slowly, driving it by update alone
 * and never by step.
 */
#include <cmath>
#include <numbers>

#include "engine/actions.h"

namespace engine {

EaseSineIn* EaseSineIn::create(Action* inner) {
    if (!inner) return nullptr;
    EaseSineIn* action = makeRef<EaseSineIn>();
    if (!action) return nullptr;
    action->inner_ = inner;
    action->duration_ = inner->getDuration();
    return action;
}

void EaseSineIn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseSineIn::update(float t) {
    if (t >= 1.0f) {
        inner_->update(1.0f);
        return;
    }
    // Halfway, 0.5 becomes 1 - cos(pi / 4), about 0.29.
    inner_->update(1.0f - std::cos(t * std::numbers::pi_v<float> * 0.5f));
}

void EaseSineIn::stop() {
    inner_->stop();
    Action::stop();
}

}  // namespace engine

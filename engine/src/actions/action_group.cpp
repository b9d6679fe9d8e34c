/*
 * Holds a group's members, leaving out null ones, and drives them through advanceTo by elapsed
 * time or by progress.
 */
#include "engine/actions.h"

namespace engine {

void ActionGroup::hold(std::initializer_list<Action*> actions) {
    for (Action* action : actions) {
        if (action) actions_.emplace_back(action);
    }
}

void ActionGroup::step(float dt) {
    elapsed_ += dt;
    advanceTo(elapsed_, isDone());
}

// Progress 0.5 of a 2 second group means time 1.0.
void ActionGroup::update(float t) { advanceTo(t * static_cast<double>(duration_), t >= 1.0f); }

}  // namespace engine

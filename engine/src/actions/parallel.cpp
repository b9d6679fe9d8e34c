/*
 * Runs its members side by side and lasts as long as the longest. Each advance steps a member by
 * the gap between the group's time and its own, so members keep their own clocks.
 */
#include <algorithm>

#include "engine/actions.h"

namespace engine {

Parallel* Parallel::create(std::initializer_list<Action*> actions) {
    Parallel* group = makeRef<Parallel>();
    if (!group) return nullptr;
    group->hold(actions);
    for (const RefPtr<Action>& action : group->actions_) {
        group->duration_ = std::max(group->duration_, action->getDuration());
    }
    return group;
}

void Parallel::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    for (const RefPtr<Action>& action : actions_) action->startWithTarget(target);
}

void Parallel::advanceTo(double time, bool finishing) {
    for (const RefPtr<Action>& action : actions_) {
        if (!target_) return;  // a member's callback stopped the group
        // A zero-length member is done before its first step; without the elapsed test it would
        // never run. Its clock stays at 0, so each advance steps it again.
        if (action->getElapsed() > 0.0 && action->isDone()) continue;
        const double goal = finishing ? action->getDuration() : time;
        action->step(static_cast<float>(std::max(0.0, goal - action->getElapsed())));
    }
}

void Parallel::stop() {
    for (const RefPtr<Action>& action : actions_) action->stop();
    Action::stop();
}

}  // namespace engine

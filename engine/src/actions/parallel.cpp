#include <algorithm>

#include "engine/actions.h"

namespace engine {

Parallel* Parallel::create(std::initializer_list<Action*> actions) {
    Parallel* group = makeRef<Parallel>();
    if (!group) return nullptr;
    for (Action* action : actions) {
        if (!action) continue;
        action->retain();
        group->actions_.push_back(action);
        group->duration_ = std::max(group->duration_, action->getDuration());
    }
    return group;
}

Parallel::~Parallel() {
    for (Action* action : actions_) action->release();
}

void Parallel::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    for (Action* action : actions_) action->startWithTarget(target);
}

void Parallel::step(float dt) {
    elapsed_ += dt;
    advanceTo(elapsed_, isDone());
}

void Parallel::update(float t) { advanceTo(t * static_cast<double>(duration_), t >= 1.0f); }

void Parallel::advanceTo(double time, bool finishing) {
    for (Action* action : actions_) {
        if (!target_) return;  // a member's callback stopped the group
        if (action->getElapsed() > 0.0 && action->isDone()) continue;
        const double goal = finishing ? action->getDuration() : time;
        action->step(static_cast<float>(std::max(0.0, goal - action->getElapsed())));
    }
}

void Parallel::stop() {
    for (Action* action : actions_) action->stop();
    Action::stop();
}

}  // namespace engine

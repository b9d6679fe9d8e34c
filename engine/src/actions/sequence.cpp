#include <algorithm>

#include "engine/actions.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
    Sequence* sequence = makeRef<Sequence>();
    if (!sequence) return nullptr;
    sequence->hold(actions);
    double end = 0.0;
    for (const RefPtr<Action>& action : sequence->actions_) {
        end += action->getDuration();
        sequence->ends_.push_back(static_cast<float>(end));
    }
    sequence->duration_ = static_cast<float>(end);
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// Each member is stepped up to its own local time; when it is done the rest of the time goes to
// the next one, so a member always ends (at its exact end value) before the next one starts.
void Sequence::advanceTo(double time, bool finishing) {
    // A member's callback may stop this sequence (target_ becomes null): then nothing more runs.
    while (target_ && current_ < actions_.size()) {
        Action* action = actions_[current_].get();
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double start = current_ == 0 ? 0.0 : ends_[current_ - 1];
        const double goal = finishing ? action->getDuration() : time - start;
        action->step(static_cast<float>(std::max(0.0, goal - action->getElapsed())));
        if (!finishing && !action->isDone()) return;
        action->stop();
        ++current_;
        currentStarted_ = false;
    }
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    Action::stop();
}

}  // namespace engine

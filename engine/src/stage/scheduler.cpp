#include "stage/scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/misuse.h"
#include "engine/node.h"

namespace engine {

namespace {

// Moves the removed entries of `list` into `gone`, keeping the rest in order.
template <class Entry>
void moveRemoved(std::vector<Entry>& list, std::vector<Entry>& gone) {
    auto kept = list.begin();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->removed) {
            gone.push_back(std::move(*it));
        } else {
            if (kept != it) *kept = std::move(*it);
            ++kept;
        }
    }
    list.erase(kept, list.end());
}

}  // namespace

Scheduler::~Scheduler() { clear(); }

// ---- actions ----

bool Scheduler::runAction(Action& action, Node& target) {
    const bool running = std::any_of(actions_.begin(), actions_.end(), [&](const ActionEntry& e) {
        return !e.removed && e.action.get() == &action;
    });
    if (running) {
        misuse("runAction: this action is already running; create a new one");
        return false;
    }
    action.startWithTarget(&target);
    actions_.push_back(ActionEntry{&target, &action, nextOrder_++});
    return true;
}

void Scheduler::stopAction(const Action& action) {
    stopActionsWhere([&](const ActionEntry& e) { return e.action.get() == &action; });
}

void Scheduler::stopActions(const Node& target) {
    stopActionsWhere([&](const ActionEntry& e) { return e.target == &target; });
}

std::size_t Scheduler::actionCount(const Node& target) const {
    return static_cast<std::size_t>(std::count_if(actions_.begin(), actions_.end(), [&](const ActionEntry& e) {
        return !e.removed && e.target == &target;
    }));
}

// Out of the list first, then stopped: a stop may start or stop other actions.
template <class Match>
void Scheduler::stopActionsWhere(Match match) {
    std::vector<RefPtr<Action>> stopped;
    for (ActionEntry& e : actions_) {
        if (e.removed || !match(e)) continue;
        e.removed = true;
        stopped.push_back(e.action);
    }
    if (stopped.empty()) return;
    anyRemoved_ = true;
    compact();
    for (const auto& action : stopped) action->stop();
}

// ---- timers ----

void Scheduler::scheduleOnce(Node& target, const std::string& key, float delay,
                             std::function<void(float)> callback) {
    unschedule(target, key);
    timers_.push_back(TimerEntry{&target, key, delay, 0.0, std::move(callback), nextOrder_++});
}

void Scheduler::unschedule(const Node& target, const std::string& key) {
    dropTimersWhere([&](const TimerEntry& e) { return e.target == &target && e.key == key; });
}

bool Scheduler::isScheduled(const Node& target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const TimerEntry& e) {
        return !e.removed && e.target == &target && e.key == key;
    });
}

template <class Match>
void Scheduler::dropTimersWhere(Match match) {
    for (TimerEntry& e : timers_) {
        if (e.removed || !match(e)) continue;
        e.removed = true;
        anyRemoved_ = true;
    }
    compact();
}

// ---- both ----

void Scheduler::forget(const Node& target) {
    if (kept_ == &target) kept_ = nullptr;
    stopActions(target);
    dropTimersWhere([&](const TimerEntry& e) { return e.target == &target; });
}

void Scheduler::clear() {
    if (advancing_ > 0) {  // a step ended the stage: the advance drops the entries when it is done
        for (ActionEntry& e : actions_) e.removed = true;
        for (TimerEntry& e : timers_) e.removed = true;
        anyRemoved_ = true;
        return;
    }
    anyRemoved_ = false;
    // The old entries die after both lists are empty: releasing an action may destroy a node,
    // which comes back to forget its entries.
    const auto actions = std::exchange(actions_, {});
    const auto timers = std::exchange(timers_, {});
}

// Removed entries leave the lists only between advances, so that an advance can walk them by
// index while its steps start and stop entries.
void Scheduler::compact() {
    if (advancing_ > 0 || !anyRemoved_) return;
    anyRemoved_ = false;
    std::vector<ActionEntry> goneActions;
    std::vector<TimerEntry> goneTimers;
    moveRemoved(actions_, goneActions);
    moveRemoved(timers_, goneTimers);
}  // the removed entries die here, with both lists whole again (see clear)

// ---- the frame's advance ----

bool Scheduler::advance(float dt) {
    struct Advancing {
        Scheduler& s;
        explicit Advancing(Scheduler& scheduler) : s(scheduler) { ++s.advancing_; }
        ~Advancing() {
            --s.advancing_;
            s.compact();
        }
    } advancing(*this);
    // Entries started by these steps lie beyond the ends and wait for the next frame.
    const std::size_t actionEnd = actions_.size();
    const std::size_t timerEnd = timers_.size();
    bool stepped = false;
    for (std::size_t a = 0, t = 0; a < actionEnd || t < timerEnd;) {
        const bool actionFirst = t == timerEnd || (a < actionEnd && actions_[a].order < timers_[t].order);
        if (actionFirst) {
            stepped = stepAction(a++, dt) || stepped;
        } else {
            stepTimer(t++, dt);
        }
    }
    return stepped;
}

// A node outside the kept subtree waits while the scheduler is held.
bool Scheduler::waits(const Node& target) const {
    if (!kept_) return false;
    for (const Node* n = &target; n; n = n->getParent()) {
        if (n == kept_) return false;
    }
    return true;
}

// Entries are reached by index: a step may add entries, which can move the lists in memory.
bool Scheduler::stepAction(std::size_t index, float dt) {
    if (actions_[index].removed || !actions_[index].target->isRunning() || waits(*actions_[index].target)) {
        return false;
    }
    const RefPtr<Node> keepTarget(actions_[index].target);
    const RefPtr<Action> action = actions_[index].action;
    action->step(dt);
    if (!actions_[index].removed && action->isDone()) {
        actions_[index].removed = true;
        anyRemoved_ = true;
        action->stop();
    }
    return true;
}

void Scheduler::stepTimer(std::size_t index, float dt) {
    TimerEntry& entry = timers_[index];
    if (entry.removed || !entry.target->isRunning() || waits(*entry.target)) return;
    const RefPtr<Node> keepTarget(entry.target);
    entry.elapsed += dt;
    if (entry.elapsed < static_cast<double>(entry.delay) - kActionTimeSlack) return;
    // Out of the list before the call, so that the callback may schedule the same key again.
    const auto callback = std::move(entry.callback);
    const double elapsed = entry.elapsed;
    entry.removed = true;
    anyRemoved_ = true;
    if (callback) callback(static_cast<float>(elapsed));
}

}  // namespace engine

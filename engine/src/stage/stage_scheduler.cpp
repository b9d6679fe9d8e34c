// The stage's list of running actions and pending one-shot timers.
#include <algorithm>

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/stage.h"

namespace engine {

// An entry with a null action is a timer, which is how the functions below tell the two kinds
// apart. Entries are shared, so a copied list keeps one readable after it has left scheduled_.
struct Stage::Scheduled {
    Node* target = nullptr;  // not retained: a node removes its entries when it goes
    RefPtr<Action> action;   // set for actions
    std::string key;         // set for timers
    float delay = 0.0f;
    double elapsed = 0.0;
    std::function<void(float)> callback;
    // Lets a walk over an older copy of the list see that an entry is gone.
    bool removed = false;
};

void Stage::advance(float dt) {
    // A step may add or remove entries: walk a copy; added ones start with the next frame.
    const auto entries = scheduled_;
    for (const auto& entry : entries) {
        // The removed test must come first: a removed entry's target may already be destroyed.
        // Entries of a node that is not running gain no time and resume where they stood.
        if (entry->removed || !entry->target->isRunning()) continue;
        // Holds the node for this pass, since a step or callback may drop the last other reference
        // to it.
        const RefPtr<Node> keepTarget(entry->target);
        if (entry->action) {
            stepAction(*entry, dt);
        } else {
            stepTimer(*entry, dt);
        }
    }
}

void Stage::stepAction(Scheduled& entry, float dt) {
    const RefPtr<Action> action = entry.action;
    action->step(dt);
    markDirty();
    // The step may itself have removed the entry, and then the action was stopped there; testing
    // removed avoids a second stop.
    if (!entry.removed && action->isDone()) {
        unschedule(entry);
        action->stop();
    }
}

void Stage::stepTimer(Scheduled& entry, float dt) {
    entry.elapsed += dt;
    // The slack makes a sum that rounding left just under the delay count as due. With a delay of
    // 1 and frames of 0.4, the timer fires in the third frame and its callback receives 1.2, not
    // 1.
    if (entry.elapsed < static_cast<double>(entry.delay) - kActionTimeSlack) return;
    // Out of the list before the call, so that the callback may schedule the same key again.
    const auto callback = std::move(entry.callback);
    unschedule(entry);
    if (callback) callback(static_cast<float>(entry.elapsed));
}

void Stage::unschedule(Scheduled& entry) {
    entry.removed = true;
    // The caller needs its own shared_ptr to the entry, as the copied lists give, because this may
    // drop the list's last one while the entry is still in use.
    std::erase_if(scheduled_, [&](const auto& e) { return e.get() == &entry; });
}

void Stage::addAction(Action* action, Node* target) {
    // The same action is refused whichever node it runs on, since it is matched by address alone.
    const bool running = std::any_of(scheduled_.begin(), scheduled_.end(),
                                     [&](const auto& e) { return e->action.get() == action; });
    if (running) {
        logError("engine", "runAction: this action is already running; create a new one");
        return;
    }
    action->startWithTarget(target);
    auto entry = std::make_shared<Scheduled>();
    entry->target = target;
    entry->action = action;
    scheduled_.push_back(std::move(entry));
    markDirty();
}

void Stage::removeAction(Action* action) {
    // The copy keeps the loop valid while unschedule erases, and keeps the action alive until stop
    // returns.
    for (const auto& entry : std::vector(scheduled_)) {
        if (entry->action.get() != action) continue;
        unschedule(*entry);
        action->stop();
    }
}

void Stage::removeActionsFor(Node* target) {
    for (const auto& entry : std::vector(scheduled_)) {
        if (entry->target != target || !entry->action) continue;
        unschedule(*entry);
        entry->action->stop();
    }
}

std::size_t Stage::actionCountFor(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(scheduled_.begin(), scheduled_.end(), [&](const auto& e) {
        return e->target == target && e->action;
    }));
}

void Stage::addTimer(Node* target, const std::string& key, float delay,
                     std::function<void(float)> cb) {
    // One timer per key and node: adding the key again replaces the callback and restarts the
    // count from zero.
    removeTimer(target, key);
    auto entry = std::make_shared<Scheduled>();
    entry->target = target;
    entry->key = key;
    entry->delay = delay;
    entry->callback = std::move(cb);
    scheduled_.push_back(std::move(entry));
}

void Stage::removeTimer(Node* target, const std::string& key) {
    for (const auto& entry : std::vector(scheduled_)) {
        // Action entries have an empty key, so without the action test an empty timer key would
        // match them too.
        if (entry->target == target && !entry->action && entry->key == key) unschedule(*entry);
    }
}

void Stage::removeTimersFor(Node* target) {
    for (const auto& entry : std::vector(scheduled_)) {
        if (entry->target == target && !entry->action) unschedule(*entry);
    }
}

// Already false inside the timer's own callback, unless that callback has added the key again.
bool Stage::hasTimer(const Node* target, const std::string& key) const {
    return std::any_of(scheduled_.begin(), scheduled_.end(), [&](const auto& e) {
        return e->target == target && !e->action && e->key == key;
    });
}

}  // namespace engine

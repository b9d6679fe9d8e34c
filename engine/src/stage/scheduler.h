#pragma once
// The stage's running actions and pending one-shot timers, each belonging to one node.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/ref.h"

namespace engine {

class Node;

// Entries advance in the order they were started, actions and timers interleaved, and only while
// their node is running. An entry started during an advance first advances with the next one; an
// entry removed during it is not advanced again. The scheduler retains its actions but not their
// nodes: a node forgets its entries when it is cleaned up or destroyed.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Starts `action` on `target`; false (logged) when that action already runs.
    bool runAction(Action& action, Node& target);
    void stopAction(const Action& action);
    void stopActions(const Node& target);
    std::size_t actionCount(const Node& target) const;

    // Calls `callback(elapsed)` once, `delay` seconds from now; replaces the node's timer of the same key.
    void scheduleOnce(Node& target, const std::string& key, float delay, std::function<void(float)> callback);
    void unschedule(const Node& target, const std::string& key);
    bool isScheduled(const Node& target, const std::string& key) const;

    // Stops the node's actions and drops its timers: the node is being cleaned up or destroyed.
    void forget(const Node& target);
    // Drops every entry without stopping its action (the stage's exit and reset).
    void clear();

    // Advances every entry by dt seconds; true when some action stepped (the frame changed).
    bool advance(float dt);

    // While held, only the entries of `keep` and the nodes under it advance; the others wait,
    // their time standing still, until the hold is released. A forgotten `keep` ends the hold.
    void holdAllBut(const Node& keep) { kept_ = &keep; }
    void releaseHold() { kept_ = nullptr; }

private:
    struct ActionEntry {
        Node* target = nullptr;  // not retained: the node forgets its entries when it goes
        RefPtr<Action> action;
        std::uint64_t order = 0;
        bool removed = false;
    };
    struct TimerEntry {
        Node* target = nullptr;
        std::string key;
        float delay = 0.0f;
        double elapsed = 0.0;
        std::function<void(float)> callback;
        std::uint64_t order = 0;
        bool removed = false;
    };

    bool waits(const Node& target) const;
    bool stepAction(std::size_t index, float dt);
    void stepTimer(std::size_t index, float dt);
    template <class Match>
    void stopActionsWhere(Match match);
    template <class Match>
    void dropTimersWhere(Match match);
    void compact();

    std::vector<ActionEntry> actions_;  // in start order
    std::vector<TimerEntry> timers_;    // in start order
    std::uint64_t nextOrder_ = 0;       // start order across both lists
    int advancing_ = 0;                 // while > 0, removal only marks entries; the advance compacts
    bool anyRemoved_ = false;
    const Node* kept_ = nullptr;        // the node whose subtree alone advances while held
};

}  // namespace engine

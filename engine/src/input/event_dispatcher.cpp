/*
 * Keeps the touch, key and custom-event listeners and calls them when input is dispatched. A Began
 * touch is offered to listeners in asking order, and those that accept it are stored under the
 * touch id; later phases of that id go straight to the stored ones. Key presses go out in
 * registration order, custom events by priority. Each dispatch walks its own copy of the entries,
 * so a handler may add or remove listeners: added ones wait for the next dispatch, removed ones
 * are skipped.
 */
#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "engine/input.h"
#include "engine/misuse.h"
#include "engine/node.h"

namespace engine {

namespace {

// Entries are shared so that a dispatch keeps the ones it is walking even when they are
// removed meanwhile; `removed` tells it to skip them.
struct TouchEntry {
    RefPtr<TouchListener> listener;
    // A raw pointer that askingOrder() dereferences, so removeListenersFor() must run before the
    // node is destroyed.
    Node* node = nullptr;  // scene-graph priority when set, else `priority`
    int priority = 0;
    // Registration number; the smaller one goes first among equal priorities.
    std::uint64_t order = 0;
    bool removed = false;
};

struct KeyEntry {
    RefPtr<KeyListener> listener;
    bool removed = false;
};

// Unlike a fixed touch listener, a custom one may have priority 0.
struct CustomEntry {
    RefPtr<CustomListener> listener;
    int priority = 0;
    std::uint64_t order = 0;
    bool removed = false;
};

using TouchList = std::vector<std::shared_ptr<TouchEntry>>;

// What is remembered of one touch from Began until it ends or is cancelled.
struct TouchState {
    Vec2 start;
    // Location of the last Moved, or of Began before the first move.
    Vec2 previous;
    // Entries whose onBegan returned true, in asking order; not empty when stored by began().
    TouchList claimed;
    PointerKind kind = PointerKind::Finger;
};

// Position of every node of the running scene in draw order.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, int>& out) {
    const auto& children = node->getChildren();
    auto it = children.begin();
    // Children with a negative z-order are drawn before their parent, so they are numbered first.
    // The loop stops at the first other child and so relies on children being sorted. With
    // children at -1 and 2, the first gets 0, the parent 1 and the second 2.
    for (; it != children.end() && (*it)->getLocalZOrder() < 0; ++it) numberInDrawOrder(*it, out);
    out.emplace(node, static_cast<int>(out.size()));
    for (; it != children.end(); ++it) numberInDrawOrder(*it, out);
}

}  // namespace

struct EventDispatcher::Impl {
    TouchList touch;
    std::vector<std::shared_ptr<CustomEntry>> custom;
    std::vector<std::shared_ptr<KeyEntry>> keys;
    // By touch id; a touch that nobody claimed has no entry.
    std::map<int, TouchState> touches;
    // Shared by touch and custom entries; key entries rely on list order instead.
    std::uint64_t nextOrder = 0;

    bool registered(const Ref* listener) const;
    TouchList askingOrder(const Node* scene) const;
    void began(const Node* scene, int id, Vec2 location, PointerKind kind);
    void follow(TouchPhase phase, int id, Vec2 location);
};

// Compares by identity across all three lists, so a listener can be registered only once, whatever
// its kind.
bool EventDispatcher::Impl::registered(const Ref* listener) const {
    auto same = [&](const auto& entry) { return entry->listener.get() == listener; };
    return std::any_of(touch.begin(), touch.end(), same) ||
           std::any_of(custom.begin(), custom.end(), same) || std::any_of(keys.begin(), keys.end(), same);
}

// Fixed priorities below 0, then scene-graph listeners topmost drawn first, then fixed above 0.
TouchList EventDispatcher::Impl::askingOrder(const Node* scene) const {
    std::unordered_map<const Node*, int> drawIndex;
    // Without a scene the index stays empty: node-bound listeners are left out and only fixed
    // priorities are asked.
    if (scene) numberInDrawOrder(scene, drawIndex);
    TouchList below, graph, above;
    for (const auto& entry : touch) {
        if (!entry->node) {
            (entry->priority < 0 ? below : above).push_back(entry);
        } else if (entry->node->isRunning() && drawIndex.contains(entry->node)) {
            // A listener whose node is not running or not under this scene misses this touch but
            // stays registered.
            graph.push_back(entry);
        }
    }
    auto byPriority = [](auto& l, auto& r) {
        return l->priority != r->priority ? l->priority < r->priority : l->order < r->order;
    };
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);
    // The highest draw index is topmost and goes first. Listeners on the same node compare equal,
    // and the stable sort leaves them in registration order.
    std::stable_sort(graph.begin(), graph.end(), [&](auto& l, auto& r) {
        return drawIndex.at(l->node) > drawIndex.at(r->node);
    });
    below.insert(below.end(), graph.begin(), graph.end());
    below.insert(below.end(), above.begin(), above.end());
    return below;
}

void EventDispatcher::Impl::began(const Node* scene, int id, Vec2 location, PointerKind kind) {
    // At Began the start and previous locations are both the current one.
    const Touch t{id, location, location, location, kind};
    TouchList claimed;
    for (const auto& entry : askingOrder(scene)) {
        TouchListener& listener = *entry->listener;
        if (entry->removed || !listener.isEnabled() || !listener.onBegan) continue;
        // The handler may have removed its own listener; such an entry neither claims nor swallows
        // the touch.
        if (!listener.onBegan(t) || entry->removed) continue;
        claimed.push_back(entry);
        // Swallowing hides the touch from the listeners after this one, but earlier claims stand.
        // If A claims, B claims and swallows, then C is not asked, and both A and B get the later
        // phases.
        if (listener.isSwallowTouches()) break;
    }
    if (claimed.empty()) {
        // Drops state left by an earlier touch that used the same id.
        touches.erase(id);
        return;
    }
    touches[id] = TouchState{location, location, std::move(claimed), kind};
}

void EventDispatcher::Impl::follow(TouchPhase phase, int id, Vec2 location) {
    auto it = touches.find(id);
    if (it == touches.end()) return;
    // Built before `previous` is updated below. For a touch that began at x 10 and moved to 15, a
    // move to 18 reports start 10 and previous 15.
    const Touch t{id, location, it->second.start, it->second.previous, it->second.kind};
    // Copied because the erase below destroys the state, and handlers may themselves change
    // `touches`.
    const TouchList claimed = it->second.claimed;
    if (phase == TouchPhase::Moved) {
        it->second.previous = location;
    } else {
        // Forgotten before the handlers run, so hasClaimedTouch() no longer counts this touch
        // inside onEnded or onCancelled.
        touches.erase(it);
    }
    for (const auto& entry : claimed) {
        TouchListener& listener = *entry->listener;
        // A disabled listener misses this step but keeps its claim, so it gets later moves once
        // enabled again.
        if (entry->removed || !listener.isEnabled()) continue;
        const auto& handler = phase == TouchPhase::Moved   ? listener.onMoved
                              : phase == TouchPhase::Ended ? listener.onEnded
                                                           : listener.onCancelled;
        if (handler) handler(t);
    }
}

EventDispatcher::EventDispatcher() : impl_(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addTouchListener(TouchListener* listener, Node* node) {
    if (!listener || !node) {
        misuse("addTouchListener: listener and node must not be null");
        return;
    }
    if (impl_->registered(listener)) {
        misuse("addTouchListener: the listener is already registered");
        return;
    }
    impl_->touch.push_back(std::make_shared<TouchEntry>(
        TouchEntry{listener, node, 0, impl_->nextOrder++, false}));
}

void EventDispatcher::addTouchListener(TouchListener* listener, int fixedPriority) {
    // Priority 0 is refused because the scene-graph listeners take the place between negative and
    // positive priorities.
    if (!listener || fixedPriority == 0) {
        misuse("addTouchListener: needs a listener and a fixed priority other than 0");
        return;
    }
    if (impl_->registered(listener)) {
        misuse("addTouchListener: the listener is already registered");
        return;
    }
    impl_->touch.push_back(std::make_shared<TouchEntry>(
        TouchEntry{listener, nullptr, fixedPriority, impl_->nextOrder++, false}));
}

void EventDispatcher::addCustomListener(CustomListener* listener, int fixedPriority) {
    if (!listener) {
        misuse("addCustomListener: the listener is null");
        return;
    }
    if (impl_->registered(listener)) {
        misuse("addCustomListener: the listener is already registered");
        return;
    }
    impl_->custom.push_back(std::make_shared<CustomEntry>(
        CustomEntry{listener, fixedPriority, impl_->nextOrder++, false}));
}

void EventDispatcher::addKeyListener(KeyListener* listener) {
    if (!listener) {
        misuse("addKeyListener: the listener is null");
        return;
    }
    if (impl_->registered(listener)) {
        misuse("addKeyListener: the listener is already registered");
        return;
    }
    impl_->keys.push_back(std::make_shared<KeyEntry>(KeyEntry{listener, false}));
}

namespace {

template <class List, class Match>
void removeWhere(List& list, Match match) {
    std::erase_if(list, [&](auto& entry) {
        if (!match(*entry)) return false;
        // Set before the list lets go of the entry, since a running dispatch or a claimed touch
        // may still hold it.
        entry->removed = true;
        return true;
    });
}

}  // namespace

void EventDispatcher::removeListener(Ref* listener) {
    if (!listener) return;
    // A plain Ref does not tell which kind of listener it is, so all three lists are searched.
    removeWhere(impl_->touch, [&](auto& e) { return e.listener.get() == listener; });
    removeWhere(impl_->custom, [&](auto& e) { return e.listener.get() == listener; });
    removeWhere(impl_->keys, [&](auto& e) { return e.listener.get() == listener; });
}

void EventDispatcher::removeListenersFor(Node* node) {
    // Needed for more than safety of use: fixed-priority entries have a null node, so a null
    // argument would match and remove all of them.
    if (!node) return;
    removeWhere(impl_->touch, [&](auto& e) { return e.node == node; });
}

void EventDispatcher::removeAll() {
    removeWhere(impl_->touch, [](auto&) { return true; });
    removeWhere(impl_->custom, [](auto&) { return true; });
    removeWhere(impl_->keys, [](auto&) { return true; });
    // Touches in progress are forgotten too; their later phases find no state and are ignored.
    impl_->touches.clear();
}

void EventDispatcher::dispatchTouch(const Node* scene, TouchPhase phase, Vec2 location, int id,
                                    PointerKind kind) {
    if (phase == TouchPhase::Began) {
        impl_->began(scene, id, location, kind);
    } else {
        // Scene and kind matter only at Began; follow() uses the kind recorded then.
        impl_->follow(phase, id, location);
    }
}

void EventDispatcher::dispatchCustom(const std::string& name, void* userData) {
    std::vector<std::shared_ptr<CustomEntry>> targets;
    for (const auto& entry : impl_->custom) {
        if (entry->listener->name() == name) targets.push_back(entry);
    }
    std::stable_sort(targets.begin(), targets.end(), [](auto& l, auto& r) {
        return l->priority != r->priority ? l->priority < r->priority : l->order < r->order;
    });
    // One event object is passed to all targets in turn.
    CustomEvent event{name, userData};
    for (const auto& entry : targets) {
        if (!entry->removed) entry->listener->call(event);
    }
}

void EventDispatcher::dispatchKey(const KeyPress& press) {
    const auto targets = impl_->keys;  // kept whole while listeners add or remove others
    for (const auto& entry : targets) {
        if (!entry->removed && entry->listener->onPressed) entry->listener->onPressed(press);
    }
}

std::size_t EventDispatcher::keyListenerCount() const { return impl_->keys.size(); }

std::size_t EventDispatcher::touchListenerCount() const { return impl_->touch.size(); }

std::size_t EventDispatcher::customListenerCount() const { return impl_->custom.size(); }

bool EventDispatcher::hasClaimedTouch() const { return !impl_->touches.empty(); }

}  // namespace engine

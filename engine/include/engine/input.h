#pragma once
// Single-touch listeners and named custom events, dispatched by the stage's event dispatcher.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// What the touch comes from: a finger hides what is under it, a mouse pointer does not.
enum class PointerKind { Finger, Mouse };

struct Touch {
    int id = 0;
    Vec2 location;          // design points, world space
    Vec2 startLocation;
    Vec2 previousLocation;
    PointerKind kind = PointerKind::Finger;  // as the touch began
};

// A key or game-controller button went down. Keys are named as SDL names them ("Left", "Return",
// "Space", "Escape", "Tab", "1", "P"), buttons as SDL's game-controller names ("a", "dpup",
// "start"). The engine gives no meaning to either: the game maps names to its actions.
enum class KeySource { Keyboard, Pad };

struct KeyPress {
    KeySource source = KeySource::Keyboard;
    std::string name;
    bool repeat = false;  // the key is held and the system repeats it
};

// Every key name a host may deliver, and every game-controller button name.
bool isKeyName(std::string_view name);
bool isPadButtonName(std::string_view name);

class KeyListener : public Ref {
public:
    static KeyListener* create();
    bool init() { return true; }
    std::function<void(const KeyPress&)> onPressed;
};

// A listener claims a touch by answering true from onBegan; it then gets its moves, end and cancel.
// A swallowing listener that claims a touch hides it from every listener asked after it.
class TouchListener : public Ref {
public:
    static TouchListener* create();
    bool init() { return true; }

    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    bool swallow_ = false;
    bool enabled_ = true;
};

struct CustomEvent {
    std::string name;
    void* userData = nullptr;
};

class CustomListener : public Ref {
public:
    using Callback = std::function<void(CustomEvent&)>;
    static CustomListener* create(const std::string& name, Callback callback);
    bool init(const std::string& name, Callback callback);
    const std::string& name() const { return name_; }
    void call(CustomEvent& event) { if (callback_) callback_(event); }

private:
    std::string name_;
    Callback callback_;
};

// Order of asking for a touch: fixed priorities below 0 (lowest first), then scene-graph listeners
// (topmost drawn first, only while their node is running), then fixed priorities above 0.
// Adding or removing listeners during a dispatch is safe: a removed listener is not called again,
// an added one takes part from the next dispatch. The dispatcher retains its listeners.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addTouchListener(TouchListener* listener, Node* node);          // scene-graph priority
    void addTouchListener(TouchListener* listener, int fixedPriority);   // fixedPriority != 0
    void addCustomListener(CustomListener* listener, int fixedPriority);
    // Key listeners are asked in the order they were added.
    void addKeyListener(KeyListener* listener);
    // Either kind; nullptr is accepted and does nothing.
    void removeListener(Ref* listener);
    // Removes every touch listener registered with this node's scene-graph priority.
    void removeListenersFor(Node* node);
    void removeAll();

    // One phase of the single touch (id 0 unless the backend says otherwise). Scene-graph listeners
    // take part while their node is in `scene`'s tree (the running scene; nullptr: none of them).
    void dispatchTouch(const Node* scene, TouchPhase phase, Vec2 location, int id = 0,
                       PointerKind kind = PointerKind::Finger);
    void dispatchKey(const KeyPress& press);
    // Synchronous: every listener for `name` has run when this returns.
    void dispatchCustom(const std::string& name, void* userData);

    std::size_t touchListenerCount() const;
    std::size_t customListenerCount() const;
    std::size_t keyListenerCount() const;
    // True while some listener holds a claimed touch.
    bool hasClaimedTouch() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

#pragma once
// Timed actions driven by frame time. Every finite action lands exactly on its end value.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Node;

// An action finishes when its elapsed time reaches its duration (within 1 microsecond, so that
// a whole number of 1/60 s frames lands on durations like 0.5 s).
class Action : public Ref {
public:
    explicit Action(float duration = 0.0f) : duration_(duration) {}
    bool init() { return true; }

    virtual void startWithTarget(Node* target);
    // Advances by dt seconds; calls update with the plain (not eased) progress 0..1, and with
    // exactly 1 once done.
    virtual void step(float dt);
    // Sets the state at progress t (0..1).
    virtual void update(float t) = 0;
    virtual bool isDone() const;
    virtual void stop();

    Node* getTarget() const { return target_; }
    float getDuration() const { return duration_; }
    double getElapsed() const { return elapsed_; }

protected:
    Node* target_ = nullptr;  // not retained: the node owns its running actions
    float duration_ = 0.0f;
    double elapsed_ = 0.0;
};

// Slack for float frame times: an action whose elapsed time is this close to its duration is done.
inline constexpr double kActionTimeSlack = 1e-6;

class Wait : public Action {
public:
    static Wait* create(float seconds);
    void update(float) override {}
};

class ScaleTo : public Action {
public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

class MoveBy : public Action {
public:
    static MoveBy* create(float seconds, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 delta_;
    Vec2 start_;
};

class FadeTo : public Action {
public:
    static FadeTo* create(float seconds, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::uint8_t from_ = 255, to_ = 255;
};

// Runs the inner action with progress sin-eased in: 1 - cos(t * pi / 2).
class EaseSineIn : public Action {
public:
    static EaseSineIn* create(Action* inner);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    RefPtr<Action> inner_;
};

// Actions run as one: the members live as long as the group. Stepping and updating bring the
// members to a time from the group's start; each kind of group says how in advanceTo.
class ActionGroup : public Action {
public:
    void step(float dt) override;
    void update(float t) override;

protected:
    // Keeps the non-null actions, in order.
    void hold(std::initializer_list<Action*> actions);
    // Brings the members to `time` seconds from the start (or to their ends when finishing).
    virtual void advanceTo(double time, bool finishing) = 0;

    std::vector<RefPtr<Action>> actions_;
};

// Runs all actions at once; lasts as long as the longest.
class Parallel : public ActionGroup {
public:
    static Parallel* create(std::initializer_list<Action*> actions);
    void startWithTarget(Node* target) override;
    void stop() override;

private:
    void advanceTo(double time, bool finishing) override;
};

// Runs actions one after another; each one ends exactly before the next starts.
class Sequence : public ActionGroup {
public:
    static Sequence* create(std::initializer_list<Action*> actions);
    void startWithTarget(Node* target) override;
    void stop() override;

private:
    void advanceTo(double time, bool finishing) override;

    std::vector<float> ends_;  // end time of each action
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Calls a function once, instantly.
class CallFunc : public Action {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;

private:
    std::function<void()> function_;
    bool called_ = false;
};

}  // namespace engine

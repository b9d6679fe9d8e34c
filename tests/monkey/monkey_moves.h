#pragma once
// The monkey's moves: random touches (anywhere, on tray pieces, on the buttons the state reports,
// drags that are cancelled half-way), waits, host gifts from any thread, background and
// foreground, and application restarts.
#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "engine/geometry.h"
#include "host/state.h"

class pavoTetrisLayer;

namespace monkey {

enum class StepKind { Down, Move, Up, Cancel, Wait, Video, VideoClosed, Background, Foreground, Restart };

struct Step {
    StepKind kind = StepKind::Wait;
    engine::Vec2 point;   // touch phases
    int frames = 0;       // wait
    bool flag = false;    // video ready; video closed from a thread
};

std::string describe(const Step& step);

class MoveMaker {
public:
    explicit MoveMaker(std::uint64_t seed) : rng_(seed) {}
    // The next step for the game as `state` shows it; `layer` is used to aim drops where they fit.
    Step next(const host::State& state, const pavoTetrisLayer* layer);
    // The app went away: no touch is down any more.
    void forgetTouch();
    std::mt19937_64& rng() { return rng_; }
    static bool onScreen(engine::Vec2 p);

private:
    Step chooseFresh(const host::State& state, const pavoTetrisLayer* layer);
    Step interjection();
    void planDrag(const host::State& state, const pavoTetrisLayer* layer);
    void planButton(const host::State& state);
    void planTap();
    engine::Vec2 dropTarget(const host::State& state, const pavoTetrisLayer* layer, int slot);
    engine::Vec2 anywhere();
    void endTouch(engine::Vec2 at);
    Step takePlanned();
    int waitFrames();
    double uniform(double low, double high);
    bool chance(double p);

    std::mt19937_64 rng_;
    std::deque<Step> plan_;
    bool background_ = false;
};

}  // namespace monkey

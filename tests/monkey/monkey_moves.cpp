/*
 * Draws random play one step at a time from a single seeded generator. A gesture is planned whole,
 * from touch down to its end, into a queue; each call then hands out the front step or, now and
 * then, slips in a wait or a host event and leaves the queue as it was. Something new is chosen
 * once the queue is empty. Drags aim at board places with the help of the state and the live
 * layer, and fall back to a random point. A restart must empty the queue, since the rest of a
 * gesture belongs to a touch that is gone.
 */
#include "monkey_moves.h"

#include <array>
#include <optional>
#include <vector>

#include "engine/stage.h"
#include "pavoTetrisLayer.h"

namespace monkey {
namespace {

// A dragged piece is held this far above the finger.
constexpr float kLift = 150.0f;

std::string pointText(engine::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

const pavoTetris* traySlotPiece(const pavoTetrisLayer& layer, int slot) {
    // Pieces are matched by tag, not by their place in the list, and null entries are passed over.
    for (const auto& piece : layer.getTrayList())
        if (piece && piece->getTag() == slot) return piece.get();
    return nullptr;
}

// Whether placing `piece` at (i, j) on `state`'s board would complete a row or a column.
bool completesLine(const host::State& state, const pavoTetris& piece, int i, int j) {
    // Works on a copy, with the piece's cells marked as filled. Cell (x, y) sits at x * 10 + y, so
    // (3, 4) is entry 34. The index is not checked here, so the caller must already know that the
    // piece fits at (i, j).
    std::array<int, host::kCells> board = state.board;
    const auto path = piece.getTetrisPath();
    for (const engine::Vec2 offset : path)
        board[static_cast<std::size_t>((i + static_cast<int>(offset.x)) * 10 + j + static_cast<int>(offset.y))] = 1;
    // Testing the lines through the piece's own cells is enough, as placing it cannot fill any
    // other line.
    for (const engine::Vec2 offset : path) {
        const int x = i + static_cast<int>(offset.x);
        const int y = j + static_cast<int>(offset.y);
        bool row = true;
        bool column = true;
        for (int k = 0; k < 10; ++k) {
            row = row && board[static_cast<std::size_t>(k * 10 + y)] != 0;
            column = column && board[static_cast<std::size_t>(x * 10 + k)] != 0;
        }
        if (row || column) return true;
    }
    return false;
}

std::vector<engine::Vec2> buttonCentres(const host::ButtonCentres& b) {
    std::vector<engine::Vec2> out;
    for (const auto& c : {b.pause, b.resume, b.soundOn, b.soundOff, b.pauseRestart, b.overRestart, b.video})
        if (c && MoveMaker::onScreen(*c)) out.push_back(*c);
    return out;
}

}  // namespace

std::string describe(const Step& step) {
    switch (step.kind) {
    case StepKind::Down: return "down " + pointText(step.point);
    case StepKind::Move: return "move " + pointText(step.point);
    case StepKind::Up: return "up " + pointText(step.point);
    case StepKind::Cancel: return "cancel " + pointText(step.point);
    case StepKind::Wait: return "wait " + std::to_string(step.frames) + " frames";
    case StepKind::Video: return step.flag ? "video yes" : "video no";
    case StepKind::VideoClosed: return step.flag ? "video-closed thread" : "video-closed";
    case StepKind::Background: return "background";
    case StepKind::Foreground: return "foreground";
    case StepKind::Restart: return "restart";
    }
    return "?";
}

// The random choices here all draw from rng_, so adding or removing one draw shifts the later
// moves of a given seed. The standard leaves the distribution algorithms open, so the same seed
// may play differently with another standard library.
double MoveMaker::uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng_); }

bool MoveMaker::chance(double p) { return uniform(0, 1) < p; }

void MoveMaker::forgetTouch() { plan_.clear(); }

Step MoveMaker::next(const host::State& state, const pavoTetrisLayer* layer) {
    if (!plan_.empty()) return chance(0.85) ? takePlanned() : interjection();
    return chooseFresh(state, layer);
}

// Needs a non-empty plan: next() tests for it, and planButton() queues at least a touch down and
// its end.
Step MoveMaker::takePlanned() {
    Step step = plan_.front();
    plan_.pop_front();
    return step;
}

// Something that may happen while a finger is down: time passes, the host calls, the app leaves.
Step MoveMaker::interjection() {
    // The bounds are cumulative: 80% waits, 5% video closed, 7% video, and the remaining 8% switch
    // between background and foreground.
    const double roll = uniform(0, 1);
    if (roll < 0.80) return {StepKind::Wait, {}, waitFrames(), false};
    if (roll < 0.85) return {StepKind::VideoClosed, {}, 0, chance(0.5)};
    if (roll < 0.92) return {StepKind::Video, {}, 0, chance(0.5)};
    background_ = !background_;
    return {background_ ? StepKind::Background : StepKind::Foreground, {}, 0, false};
}

Step MoveMaker::chooseFresh(const host::State& state, const pavoTetrisLayer* layer) {
    // Other steps go on while the app is in the background; three fresh choices in ten bring it
    // back first.
    if (background_ && chance(0.3)) {
        background_ = false;
        return {StepKind::Foreground, {}, 0, false};
    }
    // An overlay waits for its buttons: press them more often while one is shown.
    if ((state.over.shown || state.pause.shown) && chance(0.25)) {
        planButton(state);
        return takePlanned();
    }
    const double roll = uniform(0, 100);
    // The bounds are cumulative percentages: 32 for a drag, 12 for a button, 6 for a tap. These
    // three only fill the plan, whose first step is taken at the end; the other branches return
    // their step at once and leave the plan empty.
    if (roll < 32) planDrag(state, layer);
    else if (roll < 44) planButton(state);
    else if (roll < 50) planTap();
    else if (roll < 85) return {StepKind::Wait, {}, waitFrames(), false};
    else if (roll < 88) return {StepKind::Video, {}, 0, chance(0.5)};
    else if (roll < 89.5) return {StepKind::VideoClosed, {}, 0, chance(0.5)};
    else if (roll < 92) return {StepKind::Wait, {}, waitFrames(), false};
    else if (roll < 93.5) {
        background_ = true;
        return {StepKind::Background, {}, 0, false};
    } else if (roll < 94.5) {
        // A phase of no touch that began: the platform may report one after an app switch.
        const std::array kinds{StepKind::Move, StepKind::Up, StepKind::Cancel};
        return {kinds[std::uniform_int_distribution<std::size_t>(0, 2)(rng_)], anywhere(), 0, false};
    } else if (roll < 94.7) {
        plan_.clear();
        background_ = false;
        return {StepKind::Restart, {}, 0, false};
    } else {
        return {StepKind::Wait, {}, std::uniform_int_distribution<int>(60, 240)(rng_), false};
    }
    if (plan_.empty()) return {StepKind::Wait, {}, 1, false};
    return takePlanned();
}

// Mostly one frame to a few, sometimes long enough for clear effects, pop-ups and game over.
int MoveMaker::waitFrames() {
    const double roll = uniform(0, 1);
    if (roll < 0.60) return std::uniform_int_distribution<int>(1, 5)(rng_);
    if (roll < 0.85) return std::uniform_int_distribution<int>(6, 40)(rng_);
    if (roll < 0.95) return std::uniform_int_distribution<int>(60, 130)(rng_);
    return std::uniform_int_distribution<int>(170, 240)(rng_);
}

// A point on the screen: a finger cannot touch outside it (nor the hidden overlays' buttons).
engine::Vec2 MoveMaker::anywhere() {
    const engine::Vec2 origin = engine::Stage::get().getVisibleOrigin();
    const engine::Size size = engine::Stage::get().getVisibleSize();
    return {static_cast<float>(uniform(origin.x, origin.x + size.width)),
            static_cast<float>(uniform(origin.y, origin.y + size.height))};
}

bool MoveMaker::onScreen(engine::Vec2 p) {
    const engine::Vec2 origin = engine::Stage::get().getVisibleOrigin();
    const engine::Size size = engine::Stage::get().getVisibleSize();
    return p.x >= origin.x && p.x <= origin.x + size.width && p.y >= origin.y && p.y <= origin.y + size.height;
}

void MoveMaker::planDrag(const host::State& state, const pavoTetrisLayer* layer) {
    if (state.tray.empty()) return planTap();
    const auto& piece = state.tray[std::uniform_int_distribution<std::size_t>(0, state.tray.size() - 1)(rng_)];
    // Inside the piece's touch area (300 x 400 around it) mostly, now and then just outside.
    const double reachX = chance(0.9) ? 140 : 170;
    // Half the touch area is 150 x 200, so 140 and 190 stay inside. The wider 170 and 220 can go
    // past the edge, though most of those draws still land within.
    const double reachY = chance(0.9) ? 190 : 220;
    const engine::Vec2 from = piece.position + engine::Vec2(static_cast<float>(uniform(-reachX, reachX)),
                                                            static_cast<float>(uniform(-reachY, reachY)));
    const engine::Vec2 to = dropTarget(state, layer, piece.slot);
    plan_.push_back({StepKind::Down, from, 0, false});
    const int moves = std::uniform_int_distribution<int>(0, 6)(rng_);
    // With 4 moves t runs through 0.25, 0.5, 0.75 and 1, so the last move is already on the
    // target. With 0 moves the loop, and its division, is skipped and the touch ends at the target
    // with no move between.
    for (int k = 1; k <= moves; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(moves);
        plan_.push_back({StepKind::Move, from + (to - from) * t, 0, false});
    }
    endTouch(to);
}

// Where the finger must lift for the piece to land on a random cell where it fits, or anywhere.
engine::Vec2 MoveMaker::dropTarget(const host::State& state, const pavoTetrisLayer* layer, int slot) {
    const pavoTetris* piece = layer ? traySlotPiece(*layer, slot) : nullptr;
    if (piece && chance(0.85)) {
        // Often only places that clear nothing, so that boards fill up and games end.
        const bool clog = chance(0.9);
        std::vector<int> fits;
        // Cell 57 is tried as (5, 7). The fit test has to come first, because completesLine()
        // indexes the board without checking. If clog rules out every place that fits, the list
        // stays empty and the drop goes to a random point instead of a clearing one.
        for (int k = 0; k < host::kCells; ++k)
            if (layer->canThroughThree(piece, k / 10, k % 10) && !(clog && completesLine(state, *piece, k / 10, k % 10)))
                fits.push_back(k);
        if (!fits.empty()) {
            const int k = fits[std::uniform_int_distribution<std::size_t>(0, fits.size() - 1)(rng_)];
            const engine::Vec2 jitter(static_cast<float>(uniform(-25, 25)), static_cast<float>(uniform(-25, 25)));
            // The piece rides 150 above the finger, so for a cell centre at y = 700 the finger
            // goes to 550, give or take up to 25 in each direction.
            return state.cellCentre(k / 10, k % 10) - engine::Vec2(0, kLift) + jitter;
        }
    }
    return anywhere();
}

void MoveMaker::planButton(const host::State& state) {
    const std::vector<engine::Vec2> centres = buttonCentres(state.buttons);
    if (centres.empty()) return planTap();
    engine::Vec2 at = centres[std::uniform_int_distribution<std::size_t>(0, centres.size() - 1)(rng_)];
    // Games must get to their end now and then: pauses that restart are kept rare.
    if (state.pause.shown && state.buttons.resume && chance(0.6)) at = *state.buttons.resume;
    // Comes after the choice of resume, so it wins when both overlays are shown.
    if (state.over.shown && state.buttons.overRestart && chance(0.5)) at = *state.buttons.overRestart;
    // Outside a pause, 60% of the presses that fell on the pause button become taps at a random
    // point, so pauses interrupt play less often.
    if (!state.pause.shown && state.buttons.pause && at == *state.buttons.pause && chance(0.6)) return planTap();
    const engine::Vec2 press = at + engine::Vec2(static_cast<float>(uniform(-12, 12)), static_cast<float>(uniform(-12, 12)));
    plan_.push_back({StepKind::Down, press, 0, false});
    if (chance(0.3)) plan_.push_back({StepKind::Wait, {}, waitFrames(), false});
    if (chance(0.2)) plan_.push_back({StepKind::Move, anywhere(), 0, false});
    endTouch(chance(0.8) ? press : anywhere());
}

void MoveMaker::planTap() {
    const engine::Vec2 at = anywhere();
    plan_.push_back({StepKind::Down, at, 0, false});
    if (chance(0.3)) plan_.push_back({StepKind::Move, anywhere(), 0, false});
    endTouch(chance(0.7) ? at : anywhere());
}

// Each planned gesture closes here, so a queued touch down gets exactly one end: a lift nine times
// in ten, otherwise a cancel.
void MoveMaker::endTouch(engine::Vec2 at) {
    plan_.push_back({chance(0.9) ? StepKind::Up : StepKind::Cancel, at, 0, false});
}

}  // namespace monkey

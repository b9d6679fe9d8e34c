/*
 * Checks how raw pointer input is reduced to one touch at a time. Each case is a script of inputs
 * that feed plays into a SingleTouch, keeping only the steps it produces, so the expected lists
 * show what is ignored as well as what is reported. The pointer that goes down first owns the
 * touch until it lifts or the touch is cancelled.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/single_touch.h"

namespace engine {
namespace {

// MoveReleased is a motion that arrives with the button already up. Cancel uses neither the
// pointer nor the position of its input.
enum class Op { Down, Move, MoveReleased, Up, Cancel };

struct Input {
    Op op;
    PointerId pointer;
    Vec2 at;
};

constexpr PointerId kMouse{PointerId::Kind::Mouse, 0};
constexpr PointerId kFinger1{PointerId::Kind::Finger, 1};
constexpr PointerId kFinger2{PointerId::Kind::Finger, 2};

// Starts from a new SingleTouch on each call, so no held pointer carries over from one case to the
// next.
std::vector<TouchStep> feed(const std::vector<Input>& inputs) {
    SingleTouch touch;
    std::vector<TouchStep> out;
    for (const Input& in : inputs) {
        // Stays empty when the input is ignored, and then nothing is appended.
        std::optional<TouchStep> step;
        switch (in.op) {
        case Op::Down: step = touch.down(in.pointer, in.at); break;
        case Op::Move: step = touch.move(in.pointer, in.at); break;
        case Op::MoveReleased: step = touch.move(in.pointer, in.at, false); break;
        case Op::Up: step = touch.up(in.pointer, in.at); break;
        case Op::Cancel: step = touch.cancel(); break;
        }
        if (step) out.push_back(*step);
    }
    return out;
}

using P = TouchPhase;
// Only mouse steps name their kind in the table; finger steps leave it to the default.
constexpr PointerKind M = PointerKind::Mouse;

TEST(SingleTouch, PointerSequencesBecomeOneTouch) {
    const struct {
        const char* name;
        std::vector<Input> inputs;
        std::vector<TouchStep> expected;
    } cases[] = {
        {"mouse press, drag, release",
         {{Op::Down, kMouse, {1, 2}}, {Op::Move, kMouse, {3, 4}}, {Op::Up, kMouse, {5, 6}}},
         {{P::Began, {1, 2}, M}, {P::Moved, {3, 4}, M}, {P::Ended, {5, 6}, M}}},
        {"hovering without a press is no touch",
         {{Op::Move, kMouse, {1, 1}}, {Op::Up, kMouse, {1, 1}}, {Op::Cancel, kMouse, {}}},
         {}},
        {"a second finger is ignored while the first is down",
         {{Op::Down, kFinger1, {1, 1}}, {Op::Down, kFinger2, {9, 9}}, {Op::Move, kFinger2, {8, 8}},
          {Op::Up, kFinger2, {8, 8}}, {Op::Move, kFinger1, {2, 2}}, {Op::Up, kFinger1, {3, 3}}},
         {{P::Began, {1, 1}}, {P::Moved, {2, 2}}, {P::Ended, {3, 3}}}},
        {"the mouse is ignored while a finger holds the touch",
         {{Op::Down, kFinger1, {1, 1}}, {Op::Down, kMouse, {5, 5}}, {Op::Up, kMouse, {5, 5}},
          {Op::Up, kFinger1, {2, 2}}},
         {{P::Began, {1, 1}}, {P::Ended, {2, 2}}}},
        {"after the first lifts, another pointer can start",
         {{Op::Down, kFinger1, {1, 1}}, {Op::Up, kFinger1, {1, 1}}, {Op::Down, kFinger2, {4, 4}}},
         {{P::Began, {1, 1}}, {P::Ended, {1, 1}}, {P::Began, {4, 4}}}},
        {"a release missed outside the window ends the touch at the next motion",
         {{Op::Down, kMouse, {1, 1}}, {Op::Move, kMouse, {-5, 3}}, {Op::MoveReleased, kMouse, {-9, 3}},
          {Op::Move, kMouse, {2, 2}}},
         {{P::Began, {1, 1}, M}, {P::Moved, {-5, 3}, M}, {P::Ended, {-9, 3}, M}}},
        {"cancel ends the touch where it last was, once",
         {{Op::Down, kMouse, {1, 1}}, {Op::Move, kMouse, {7, 8}}, {Op::Cancel, kMouse, {}},
          {Op::Cancel, kMouse, {}}, {Op::Up, kMouse, {9, 9}}},
         {{P::Began, {1, 1}, M}, {P::Moved, {7, 8}, M}, {P::Cancelled, {7, 8}, M}}},
    };
    // Cancel has no position of its own: after a press at 1,1 and a move to 7,8 it reports 7,8.
    // The second cancel and the late release find no touch and yield nothing.
    for (const auto& c : cases) EXPECT_EQ(feed(c.inputs), c.expected) << c.name;
}

}  // namespace
}  // namespace engine

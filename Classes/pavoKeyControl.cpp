/*
 * Turns a named key or controller button into a play action by searching one of two tables, chosen
 * by the source of the press. The bindings live in the tables alone, so another key for an
 * existing action needs just a new row. A name the table lacks gives None, which the play screen
 * ignores.
 */
#include "pavoKeyControl.h"

#include <array>
#include <span>
#include <string_view>

namespace {

struct Binding {
    std::string_view name;
    PlayAction action;
};

// Names match exactly, case included. Keep them unique within a table, because the search stops at
// the first match.
constexpr std::array kKeyboard{
    Binding{"1", PlayAction::PickSlot1}, Binding{"2", PlayAction::PickSlot2},
    Binding{"3", PlayAction::PickSlot3}, Binding{"Tab", PlayAction::PickNext},
    Binding{"Left", PlayAction::Left},   Binding{"A", PlayAction::Left},
    Binding{"Right", PlayAction::Right}, Binding{"D", PlayAction::Right},
    Binding{"Up", PlayAction::Up},       Binding{"W", PlayAction::Up},
    Binding{"Down", PlayAction::Down},   Binding{"S", PlayAction::Down},
    Binding{"Return", PlayAction::Drop}, Binding{"Keypad Enter", PlayAction::Drop},
    Binding{"Space", PlayAction::Drop},  Binding{"Escape", PlayAction::Back},
    Binding{"P", PlayAction::Pause},     Binding{"M", PlayAction::Sound},
};

// "b" gives PutBack rather than Escape's Back, which opens the pause overlay when no piece is
// held.
constexpr std::array kPad{
    Binding{"dpleft", PlayAction::Left},        Binding{"dpright", PlayAction::Right},
    Binding{"dpup", PlayAction::Up},            Binding{"dpdown", PlayAction::Down},
    Binding{"a", PlayAction::Drop},             Binding{"b", PlayAction::PutBack},
    Binding{"start", PlayAction::Pause},        Binding{"leftshoulder", PlayAction::PickPrevious},
    Binding{"rightshoulder", PlayAction::PickNext}, Binding{"back", PlayAction::Sound},
};

bool isMove(PlayAction action) {
    return action == PlayAction::Left || action == PlayAction::Right || action == PlayAction::Up ||
           action == PlayAction::Down;
}

}  // namespace

PlayAction pavoKeyControl::actionFor(const engine::KeyPress& press) {
    const auto& table = press.source == engine::KeySource::Pad ? std::span<const Binding>(kPad)
                                                               : std::span<const Binding>(kKeyboard);
    for (const Binding& binding : table) {
        if (binding.name != press.name) continue;
        // A held Left keeps giving Left, while a held Space gives Drop once and None for its
        // repeats.
        return press.repeat && !isMove(binding.action) ? PlayAction::None : binding.action;
    }
    return PlayAction::None;
}

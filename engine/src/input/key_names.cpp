// The names hosts deliver with a KeyPress: SDL's key names and game-controller button names.
#include <algorithm>
#include <array>

#include "engine/input.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 14> kNamedKeys{
    "Left", "Right", "Up", "Down", "Return", "Keypad Enter", "Space", "Escape", "Tab", "Backspace",
    "Delete", "Home", "End", "Insert",
};

constexpr std::array<std::string_view, 15> kPadButtons{
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
    "rightshoulder", "dpup", "dpdown", "dpleft", "dpright",
};

// "F1" to "F12".
bool isFunctionKey(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return false;
    if (!std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    const int number = name.size() == 2 ? name[1] - '0' : (name[1] - '0') * 10 + (name[2] - '0');
    return name[1] != '0' && number >= 1 && number <= 12;
}

}  // namespace

// One capital letter or one digit, as SDL names the letter and digit keys, or a named key.
bool isKeyName(std::string_view name) {
    if (name.size() == 1) return (name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9');
    return std::find(kNamedKeys.begin(), kNamedKeys.end(), name) != kNamedKeys.end() || isFunctionKey(name);
}

bool isPadButtonName(std::string_view name) {
    return std::find(kPadButtons.begin(), kPadButtons.end(), name) != kPadButtons.end();
}

}  // namespace engine

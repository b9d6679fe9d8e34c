#include "page_keys.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "engine/stage.h"

namespace engine::web {

namespace {

struct Named {
    std::string_view web;
    std::string_view sdl;
};

constexpr Named kNamedKeys[] = {
    {"ArrowLeft", "Left"}, {"ArrowRight", "Right"}, {"ArrowUp", "Up"}, {"ArrowDown", "Down"},
    {"Enter", "Return"},   {" ", "Space"},          {"Escape", "Escape"}, {"Tab", "Tab"},
    {"Backspace", "Backspace"},
};

// The standard gamepad layout's buttons, by index.
constexpr std::string_view kPadButtons[] = {
    "a", "b", "x", "y", "leftshoulder", "rightshoulder", "", "", "back", "start",
    "leftstick", "rightstick", "dpup", "dpdown", "dpleft", "dpright", "guide",
};

// A KeyboardEvent's key as SDL names it: letters in capitals, digits, and the named keys the game
// may use. Other keys stay the browser's (function keys, shortcuts).
std::optional<std::string> sdlKeyName(std::string_view key, unsigned long location) {
    if (key == "Enter" && location == DOM_KEY_LOCATION_NUMPAD) return "Keypad Enter";
    for (const Named& named : kNamedKeys)
        if (named.web == key) return std::string(named.sdl);
    if (key.size() != 1) return std::nullopt;
    const char c = key[0];
    if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 'A'));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return std::string(1, c);
    return std::nullopt;
}

// Keys with Ctrl, Alt or Meta are the browser's. Answering true keeps a game key from scrolling the
// page or moving the focus.
EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void* data) {
    auto& keys = *static_cast<PageKeys*>(data);
    if (event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
    const std::optional<std::string> name = sdlKeyName(event->key, event->location);
    if (!name) return EM_FALSE;
    keys.stage().key({KeySource::Keyboard, *name, event->repeat != 0});
    keys.stage().settings().commit();  // as after a touch: a keyed drop saves between frames
    return EM_TRUE;
}

// A browser shows a page a pad only once it is used, and says so with this event: until then
// there is nothing to read, and reading costs every frame.
EM_BOOL onGamepadConnected(int, const EmscriptenGamepadEvent*, void* data) {
    static_cast<PageKeys*>(data)->padConnected();
    return EM_FALSE;
}

}  // namespace

void PageKeys::install() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKeyDown);
    emscripten_set_gamepadconnected_callback(this, EM_TRUE, onGamepadConnected);
}

void PageKeys::uninstall() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_gamepadconnected_callback(nullptr, EM_TRUE, nullptr);
}

// A pad that is not in the standard layout has buttons of no known meaning: it is left alone.
void PageKeys::pollGamepads() {
    if (!padSeen_ || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int pads = std::min(emscripten_get_num_gamepads(), kPads);
    for (int pad = 0; pad < pads; ++pad) {
        EmscriptenGamepadEvent state{};
        auto& held = held_[static_cast<std::size_t>(pad)];
        if (emscripten_get_gamepad_status(pad, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected ||
            std::strcmp(state.mapping, "standard") != 0) {
            held.fill(false);
            continue;
        }
        for (int b = 0; b < std::min(state.numButtons, kButtons); ++b) {
            const bool down = state.digitalButton[b] != 0;
            const std::string_view name = kPadButtons[b];
            if (down && !held[static_cast<std::size_t>(b)] && !name.empty())
                stage_.key({KeySource::Pad, std::string(name), false});
            held[static_cast<std::size_t>(b)] = down;
        }
    }
}

}  // namespace engine::web

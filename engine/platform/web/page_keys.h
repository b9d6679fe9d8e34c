#pragma once
// The page's keyboard and gamepads as the stage's key presses: keys by the names SDL gives them,
// gamepad buttons of the standard layout by SDL's game-controller names.
#include <array>

namespace engine {
class Stage;
}

namespace engine::web {

class PageKeys {
public:
    explicit PageKeys(Stage& stage) : stage_(stage) {}
    PageKeys(const PageKeys&) = delete;
    PageKeys& operator=(const PageKeys&) = delete;

    // Registers the window's key callback; this object must stay alive as long as the page.
    void install();
    void uninstall();
    // Gamepads are read, not told: called every frame, it presses what went down since the last,
    // once the page has been told of a pad.
    void pollGamepads();
    void padConnected() { padSeen_ = true; }

    Stage& stage() { return stage_; }

private:
    static constexpr int kPads = 4;
    static constexpr int kButtons = 17;  // the standard layout's

    Stage& stage_;
    std::array<std::array<bool, kButtons>, kPads> held_{};
    bool padSeen_ = false;
};

}  // namespace engine::web

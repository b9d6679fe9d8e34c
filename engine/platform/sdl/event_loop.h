#pragma once
// The desktop frame loop: sleeps until the next frame is due or an event arrives, maps window
// events to the stage (touch, keys, controller buttons, background, foreground, quit) and runs the
// stage's frames.
#include <SDL.h>

#include "frame_pacer.h"
#include "engine/backend/single_touch.h"
#include "game_controllers.h"
#include "sdl_window.h"

namespace engine {
class Stage;
}

namespace engine::sdl {

class EventLoop {
public:
    EventLoop(Stage& stage, Window& window);
    // Returns once the window was closed; the stage has been shut down by then.
    void run();
    // Maps one SDL event to the stage; run() feeds it the queue. Public so that tests can drive
    // window events that a display without a window manager never sends.
    void handle(const SDL_Event& event);

private:
    void waitForEvents(double now);
    void quit();
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void handlePadButton(const SDL_ControllerButtonEvent& event);
    void sendKey(KeySource source, std::string name, bool repeat);
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void send(const std::optional<TouchStep>& step);
    void resized();
    void enterBackground();
    void enterForeground();

    Stage& stage_;
    Window& window_;
    FramePacer pacer_;
    SingleTouch touch_;
    GameControllers controllers_;
    bool inBackground_ = false;
    bool quit_ = false;
};

}  // namespace engine::sdl

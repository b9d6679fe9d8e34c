#pragma once
// The game controllers plugged in, opened as SDL reports them (at start and when plugged in later)
// and closed when they go.
#include <SDL.h>

#include <map>
#include <optional>
#include <string>

namespace engine::sdl {

class GameControllers {
public:
    GameControllers() = default;
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // Opens or closes for SDL's device events; other events are none of its business.
    void handleDevice(const SDL_ControllerDeviceEvent& event);
    // The name of a pressed button ("a", "dpup", "start"), from a controller this opened.
    std::optional<std::string> pressedButton(const SDL_ControllerButtonEvent& event) const;
    std::size_t count() const { return open_.size(); }

private:
    std::map<SDL_JoystickID, SDL_GameController*> open_;
};

}  // namespace engine::sdl

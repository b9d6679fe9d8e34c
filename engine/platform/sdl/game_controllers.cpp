/*
 * Keeps the open SDL controllers in a map by instance id and names the buttons pressed on them.
 * Device events add and remove entries, button events are looked up against them, and the
 * destructor closes whatever is still open.
 */
#include "game_controllers.h"

#include "engine/log.h"

namespace engine::sdl {

GameControllers::~GameControllers() {
    for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
}

// An added device's `which` is its device index; a removed one's is its instance id.
void GameControllers::handleDevice(const SDL_ControllerDeviceEvent& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        SDL_GameController* controller = SDL_GameControllerOpen(event.which);
        if (!controller) {
            logWarning("input", std::string("a game controller could not be opened: ") + SDL_GetError());
            return;
        }
        // A device index can shift as devices come and go. The instance id stays with the device
        // while it is plugged in, and removal and button events carry it, so it is the key.
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (!open_.emplace(id, controller).second) {
            SDL_GameControllerClose(controller);  // already open: SDL counts opens
            return;
        }
        const char* name = SDL_GameControllerName(controller);
        logInfo("input", std::string("game controller: ") + (name ? name : "unnamed"));
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        const auto found = open_.find(event.which);
        // A device that could not be opened has no entry, so its removal ends here.
        if (found == open_.end()) return;
        SDL_GameControllerClose(found->second);
        open_.erase(found);
    }
}

std::optional<std::string> GameControllers::pressedButton(const SDL_ControllerButtonEvent& event) const {
    if (!open_.contains(event.which)) return std::nullopt;
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.button));
    if (!name) return std::nullopt;
    return std::string(name);
}

}  // namespace engine::sdl

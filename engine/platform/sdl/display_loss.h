#pragma once
// What happens when the display goes away under a running window (a logout, a display server
// that crashed or restarted, a dropped forwarded display): the host's `lost` runs and the process
// ends with status 1 at once, with nothing more sent over the dead connection and no destructor
// or exit handler run. Xlib would otherwise end the process itself from inside the call that
// found the connection broken, through exit(), whose exit handlers tear the window down over the
// dead connection and never return.
#include <SDL.h>

#include <functional>

namespace engine::sdl {

// Makes `lost` what a lost display runs (on the thread that found out, once, in this process
// only; it must not call SDL or the display) and installs Xlib's I/O-error handler for it.
void watchDisplay(std::function<void()> lost);

// Runs `lost` and ends the process with status 1. A second thread that gets here too waits for
// the first to end the process.
[[noreturn]] void endForLostDisplay();

// Whether `window`'s display connection is broken, where SDL lets that be asked (Wayland, which
// SDL turns into SDL_QUIT); false elsewhere (on X11 the handler above has ended the process).
bool displayConnectionLost(SDL_Window* window);

}  // namespace engine::sdl

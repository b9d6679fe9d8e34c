#include "display_loss.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace engine::sdl {

namespace {

// Xlib's handler is process-wide and takes no context, so what it runs lives here.
struct DisplayWatch {
    std::function<void()> lost;
    pid_t owner = 0;  // a child forked by SDL (its message window) inherits the handler, not this
};

DisplayWatch& watch() {
    static DisplayWatch w;
    return w;
}

// Xlib calls this when the connection broke and ends the process if it returns: it never does.
int onXIOError(Display*) { endForLostDisplay(); }

using DisplayGetError = int (*)(void*);

// libwayland-client as SDL loaded it; nothing where SDL did not.
DisplayGetError waylandGetError() {
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return nullptr;
    auto function = reinterpret_cast<DisplayGetError>(dlsym(library, "wl_display_get_error"));
    dlclose(library);  // SDL keeps it loaded
    return function;
}

}  // namespace

void watchDisplay(std::function<void()> lost) {
    watch().lost = std::move(lost);
    watch().owner = getpid();
    XSetIOErrorHandler(onXIOError);
}

void endForLostDisplay() {
    static std::atomic_flag ending = ATOMIC_FLAG_INIT;
    if (getpid() != watch().owner) _exit(1);
    if (ending.test_and_set()) {
        for (;;) pause();
    }
    if (watch().lost) watch().lost();
    std::fflush(stderr);
    _exit(1);
}

bool displayConnectionLost(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return false;
    static const DisplayGetError getError = waylandGetError();
    return getError && getError(info.info.wl.display) != 0;
}

}  // namespace engine::sdl

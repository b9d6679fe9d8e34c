#include <SDL.h>

#include <cstdlib>

#include "engine/log.h"
#include "engine/sdl_backend.h"
#include "engine/stage.h"
#include "display_loss.h"
#include "event_loop.h"
#include "sdl_audio.h"
#include "sdl_window.h"

namespace engine::sdl {

namespace {

bool hasEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// SDL would otherwise fall back to its window-less offscreen driver when no display is reachable,
// and probe for a compositor on the way (which prints to stderr). So only the drivers for the
// displays the environment names are tried; SDL_VIDEODRIVER, when set, decides by itself.
Result<void> chooseVideoDriver() {
    if (hasEnv("SDL_VIDEODRIVER")) return {};
    const bool x11 = hasEnv("DISPLAY"), wayland = hasEnv("WAYLAND_DISPLAY");
    if (!x11 && !wayland) return fail("no display to open a window on (DISPLAY is not set)");
    if (x11 != wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
    return {};
}

}  // namespace

Result<std::unique_ptr<Platform>> Platform::start(std::function<void()> displayLost) {
    if (Result<void> driver = chooseVideoDriver(); !driver) return fail(driver.error());
    // Signals are the host's: SDL's own handlers would turn only SIGINT and SIGTERM into a quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Error why = fail(std::string("cannot reach the display: ") + SDL_GetError());
        SDL_Quit();
        return why;
    }
    watchDisplay(std::move(displayLost));
    // Controllers are a bonus: the game plays without them.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        logInfo("input", std::string("no game controllers: ") + SDL_GetError());
    return std::make_unique<Platform>(Key{});
}

Platform::~Platform() {
    uninstall();
    SDL_Quit();
}

void Platform::uninstall() {
    if (!stage_) return;
    // The stage outlives this object; it must not keep SDL objects past SDL_Quit.
    if (ownsRenderer_) stage_->setRenderer(nullptr);
    window_ = nullptr;
    if (ownsAudio_) stage_->setAudio(std::make_unique<RecordingAudio>());
    ownsRenderer_ = ownsAudio_ = false;
}

Result<void> Platform::openWindow(Stage& stage, const WindowOptions& options) {
    if (!stage.getView()) return fail("the game made no view to show");
    Result<std::unique_ptr<Window>> window = Window::open(*stage.getView(), options);
    if (!window) return fail(window.error());
    (*window)->syncFrame(*stage.getView());
    stage.markDirty();
    stage_ = &stage;
    window_ = window->get();
    stage.setRenderer(std::move(*window));
    ownsRenderer_ = true;
    return {};
}

void Platform::setWindowIcon(const Framebuffer& icon) {
    if (window_) window_->setIcon(icon);
}

std::optional<WindowBox> Platform::windowBox() const {
    if (!window_) return std::nullopt;
    return window_->box();
}

void Platform::installAudio(Stage& stage) {
    stage_ = &stage;
    stage.setAudio(std::make_unique<SdlAudio>(stage.resources()));
    ownsAudio_ = true;
}

void Platform::showMessage(const std::string& title, const std::string& text) const {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

void Platform::run(Stage& stage) {
    if (!window_) return;
    EventLoop(stage, *window_).run();
}

void Platform::requestClose() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void Platform::wake() {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

}  // namespace engine::sdl

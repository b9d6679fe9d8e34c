#include "sdl_window.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "gl_surface.h"
#include "gpu_presenter.h"
#include "software_presenter.h"

namespace engine::sdl {

namespace {

int scaled(float pixels, float zoom) {
    return std::max(1, static_cast<int>(std::lround(pixels * zoom)));
}

std::unique_ptr<Window> openGpu(const char* title, int width, int height, std::string& why) {
    auto surface = openGlSurface(title, width, height, SDL_WINDOW_SHOWN, why);
    if (!surface) return nullptr;
    auto presenter = GpuPresenter::open(surface->window, surface->context, why);
    if (!presenter) {
        SDL_DestroyWindow(surface->window);
        return nullptr;
    }
    logInfo("render", "renderer: gpu (" + presenter->renderer().description() + ")");
    return std::make_unique<Window>(surface->window, std::move(presenter), true);
}

std::unique_ptr<Window> openSoftware(const char* title, int width, int height, std::string& error) {
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_SHOWN);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    auto presenter = SoftwarePresenter::open(window, error);
    if (!presenter) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    logInfo("render", "renderer: software");
    return std::make_unique<Window>(window, std::move(presenter), false);
}

}  // namespace

std::unique_ptr<Window> Window::open(const View& view, std::string& error, RendererChoice choice) {
    const Size frame = view.getFrameSize();
    const float zoom = view.getFrameZoomFactor();
    const int width = scaled(frame.width, zoom), height = scaled(frame.height, zoom);
    if (choice == RendererChoice::Gpu) {
        std::string why;
        if (auto window = openGpu(view.title().c_str(), width, height, why)) return window;
        logWarning("render", "the GPU renderer cannot run here (" + why + "); drawing in software");
    }
    return openSoftware(view.title().c_str(), width, height, error);
}

Window::~Window() {
    presenter_.reset();
    SDL_DestroyWindow(window_);
}

void Window::present(const DrawList& list, const View& view) { presenter_->present(list, view); }

void Window::represent() { presenter_->represent(); }

Vec2 Window::toFramePixel(Vec2 windowPoint, const View& view) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const Size frame = view.getFrameSize();
    if (width <= 0 || height <= 0) return windowPoint;
    return {windowPoint.x * frame.width / static_cast<float>(width),
            windowPoint.y * frame.height / static_cast<float>(height)};
}

Vec2 Window::fingerToFramePixel(float x, float y, const View& view) const {
    const Size frame = view.getFrameSize();
    return {x * frame.width, y * frame.height};
}

}  // namespace engine::sdl

#include "sdl_window.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "gl_driver.h"
#include "gl_surface.h"
#include "gpu_presenter.h"
#include "presenter_choice.h"
#include "software_presenter.h"
#include "surface_presenter.h"

namespace engine::sdl {

namespace {

int scaled(float pixels, float zoom) {
    return std::max(1, static_cast<int>(std::lround(pixels * zoom)));
}

// The GPU window, or nothing with `why` saying why the software renderer draws instead. The GL
// window starts hidden and untitled: where its driver turns out to draw on the CPU, it goes again
// before it is seen.
std::unique_ptr<Window> openGpu(const char* title, int width, int height, std::optional<RendererChoice> asked,
                                std::string& why) {
    std::string failure;
    auto surface = openGlSurface("", width, height, SDL_WINDOW_HIDDEN, failure);
    if (surface) {
        why = softwareOverGpu(currentGlRenderer(), asked);
        if (!why.empty()) {
            closeGlSurface(*surface);
            return nullptr;
        }
    }
    auto presenter = surface ? GpuPresenter::open(surface->window, surface->context, failure) : nullptr;
    if (!presenter) {
        if (surface) SDL_DestroyWindow(surface->window);
        logWarning("render", "the GPU renderer cannot run here (" + failure + "); drawing in software");
        why = "the GPU renderer cannot run here";
        return nullptr;
    }
    SDL_SetWindowTitle(surface->window, title);
    SDL_ShowWindow(surface->window);
    logInfo("render", "renderer: gpu (" + presenter->renderer().description() + ")");
    return std::make_unique<Window>(surface->window, std::move(presenter), true);
}

std::unique_ptr<Window> openSoftware(const char* title, Size frame, int width, int height, const std::string& why,
                                     std::string& error) {
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_SHOWN);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    int pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
    std::unique_ptr<Presenter> presenter;
    if (softwareOutput(frame, pixelWidth, pixelHeight) == SoftwareOutput::WindowSurface)
        presenter = SurfacePresenter::open(window, error);
    if (!presenter) presenter = SoftwarePresenter::open(window, error);
    if (!presenter) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    logInfo("render", "renderer: software (" + why + ")");
    return std::make_unique<Window>(window, std::move(presenter), false);
}

}  // namespace

std::unique_ptr<Window> Window::open(const View& view, std::string& error, std::optional<RendererChoice> choice) {
    const Size frame = view.getFrameSize();
    const float zoom = view.getFrameZoomFactor();
    const int width = scaled(frame.width, zoom), height = scaled(frame.height, zoom);
    std::string why = "asked for";
    if (choice != RendererChoice::Software) {
        if (auto window = openGpu(view.title().c_str(), width, height, choice, why)) return window;
    }
    return openSoftware(view.title().c_str(), frame, width, height, why, error);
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

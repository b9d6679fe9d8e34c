#include "sdl_window.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "display_loss.h"
#include "engine/log.h"
#include "gl_driver.h"
#include "gl_surface.h"
#include "gpu_presenter.h"
#include "presenter_choice.h"
#include "software_presenter.h"
#include "surface_presenter.h"
#include "window_fit.h"

namespace engine::sdl {

namespace {

// Made hidden, shown once placed, so it never flashes up at the wrong place or size.
constexpr Uint32 kWindowFlags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

// Says in the log why the GPU renderer cannot run; answers the reason the software one draws.
Error gpuCannotRun(const std::string& failure) {
    logWarning("render", "the GPU renderer cannot run here (" + failure + "); drawing in software");
    return fail("the GPU renderer cannot run here");
}

// The GPU window, or, as the error, why the software renderer draws instead. The GL window starts
// untitled: where its driver turns out to draw on the CPU, it goes again before it is seen.
Result<std::unique_ptr<Window>> openGpu(const char* title, const SDL_Rect& place, std::optional<RendererChoice> asked) {
    Result<GlSurface> surface = openGlSurface("", place, kWindowFlags);
    if (!surface) return gpuCannotRun(surface.error());
    if (const std::string why = softwareOverGpu(currentGlRenderer(), asked); !why.empty()) {
        closeGlSurface(*surface);
        return fail(why);
    }
    Result<std::unique_ptr<GpuPresenter>> presenter = GpuPresenter::open(surface->window, surface->context);
    if (!presenter) {
        SDL_DestroyWindow(surface->window);
        return gpuCannotRun(presenter.error());
    }
    SDL_SetWindowTitle(surface->window, title);
    logInfo("render", "renderer: gpu (" + (*presenter)->renderer().description() + ")");
    return std::make_unique<Window>(surface->window, std::move(*presenter), true);
}

// The window's own surface, or SDL's renderer where the surface cannot be had.
Result<std::unique_ptr<Presenter>> openSoftwarePresenter(SDL_Window* window) {
    if (Result<std::unique_ptr<SurfacePresenter>> surface = SurfacePresenter::open(window)) {
        return std::unique_ptr<Presenter>(std::move(*surface));
    }
    Result<std::unique_ptr<SoftwarePresenter>> scaled = SoftwarePresenter::open(window);
    if (!scaled) return fail(scaled.error());
    return std::unique_ptr<Presenter>(std::move(*scaled));
}

// Frames are drawn at the window's own pixel size, so they go 1:1 into its surface; SDL's renderer
// scales them only where the surface cannot be had.
Result<std::unique_ptr<Window>> openSoftware(const char* title, const SDL_Rect& place, const std::string& why) {
    SDL_Window* window = SDL_CreateWindow(title, place.x, place.y, place.w, place.h, kWindowFlags);
    if (!window) return fail(std::string("cannot open a window: ") + SDL_GetError());
    Result<std::unique_ptr<Presenter>> presenter = openSoftwarePresenter(window);
    if (!presenter) {
        SDL_DestroyWindow(window);
        return fail(presenter.error());
    }
    logInfo("render", "renderer: software (" + why + ")");
    return std::make_unique<Window>(window, std::move(*presenter), false);
}

// Every display's usable area (taskbars and panels left out where the system says so).
std::vector<DisplayArea> displayAreas() {
    std::vector<DisplayArea> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
        areas.push_back({{r.x, r.y, r.w, r.h}, 1.0f});
    }
    return areas;
}

// Drawing-area pixels per screen unit: above 1 on a high-DPI display.
float pixelScale(SDL_Window* window) {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    return w > 0 && pw > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
}

// The window manager's frame; nothing while it has told none (or there is no window manager).
std::optional<Decorations> decorations(SDL_Window* window) {
    Decorations around{0, 0, 0, 0};
    if (SDL_GetWindowBordersSize(window, &around.top, &around.left, &around.bottom, &around.right) != 0) {
        return std::nullopt;
    }
    if (around.top == 0 && around.left == 0 && around.bottom == 0 && around.right == 0) return std::nullopt;
    return around;
}

}  // namespace

Result<std::unique_ptr<Window>> Window::open(const View& view, const WindowOptions& options) {
    const Size frame = view.getFrameSize();
    const float zoom = options.fillDisplay ? std::numeric_limits<float>::infinity() : view.getFrameZoomFactor();
    std::vector<DisplayArea> displays = displayAreas();
    WindowBox box = placeWindow(frame, zoom, displays, options.remembered);
    const SDL_Rect place{box.x, box.y, box.width, box.height};
    // Software is asked for, or the GPU window's error says why it draws instead.
    Result<std::unique_ptr<Window>> opened = fail("asked for");
    if (options.renderer != RendererChoice::Software) opened = openGpu(view.title().c_str(), place, options.renderer);
    if (!opened) opened = openSoftware(view.title().c_str(), place, opened.error());
    if (!opened) return opened;
    Window* window = opened->get();
    SDL_SetWindowMinimumSize(window->window_, kMinWindowSide, kMinWindowSide);
    window->place(box);
    SDL_ShowWindow(window->window_);
    // Only a shown window knows the display's pixel scale (and, with some window managers, its
    // frame): fitted again with them.
    if (!displays.empty() && box != options.remembered) {
        displays.front().pixelScale = pixelScale(window->window_);
        box = fitWindow(frame, zoom, displays.front(), decorations(window->window_));
    }
    window->place(box);
    return opened;
}

// SDL places the drawing area once it knows the frame; before that, the window manager puts the
// frame where the drawing area was asked to go.
void Window::place(const WindowBox& box) {
    const Decorations around = decorations(window_).value_or(Decorations{0, 0, 0, 0});
    SDL_SetWindowSize(window_, box.width, box.height);
    SDL_SetWindowPosition(window_, box.x + around.left, box.y + around.top);
    windowed_ = box;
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

bool Window::syncFrame(View& view) const {
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    if (width <= 0 || height <= 0) return false;
    const Size drawable(static_cast<float>(width), static_cast<float>(height));
    if (drawable == view.getFrameSize()) return false;
    view.setFrameSize(drawable.width, drawable.height);
    return true;
}

bool Window::isFullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::toggleFullScreen() {
    const bool leaving = isFullScreen();
    if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        logWarning("window", std::string("cannot change full screen: ") + SDL_GetError());
        return;
    }
    logDebug("window", leaving ? "full screen off" : "full screen on");
    // Without a window manager nothing restores the old place; ask for it outright.
    if (leaving) place(windowed_);
}

void Window::noteMovedOrResized() {
    if (isFullScreen() || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) return;
    const Decorations around = decorations(window_).value_or(Decorations{0, 0, 0, 0});
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    windowed_.x -= around.left;
    windowed_.y -= around.top;
}

bool Window::displayLost() const { return displayConnectionLost(window_); }

void Window::setIcon(const Framebuffer& icon) {
    if (icon.width <= 0 || icon.height <= 0) return;
    // The frame buffer's bytes run R,G,B,A, which SDL calls RGBA32.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(icon.pixels.data()), icon.width, icon.height, 32, icon.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

}  // namespace engine::sdl

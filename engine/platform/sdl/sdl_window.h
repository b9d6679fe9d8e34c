#pragma once
// The window, and how it shows the stage's frames: the GPU renderer in a GL context where one can
// be had, else the software rasterizer's frames, through the window's surface where they are
// drawn 1:1 and through SDL's renderer where they are scaled. The view's frame is the window's
// drawing area in pixels, so frames are drawn at the window's own resolution.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/render.h"
#include "engine/result.h"
#include "engine/sdl_backend.h"
#include "engine/view.h"
#include "presenter.h"

namespace engine::sdl {

class Window : public Renderer {
public:
    // Fails when SDL cannot make the window or a renderer for it. A GPU
    // renderer that cannot run falls back to software, with a log line saying why. The window is
    // placed as `options` asks (see WindowOptions) and shown.
    static Result<std::unique_ptr<Window>> open(const View& view, const WindowOptions& options = {});
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void present(const DrawList& list, const View& view) override;
    // Shows the last frame again (the window was uncovered); draws nothing new.
    void represent();
    std::uint32_t id() const { return SDL_GetWindowID(window_); }
    // Which renderer draws: "gpu" or "software".
    const char* rendererName() const { return gpu_ ? "gpu" : "software"; }
    // Window point (origin top left) to frame pixel, whatever size the window now has.
    Vec2 toFramePixel(Vec2 windowPoint, const View& view) const;
    // A touch-screen position (0..1 across the window) to frame pixel.
    Vec2 fingerToFramePixel(float x, float y, const View& view) const;

    // Makes the view's frame the drawing area's size in pixels; true when that changed it.
    bool syncFrame(View& view) const;
    bool isFullScreen() const;
    void toggleFullScreen();
    // The place outside full screen, kept up to date by noteMovedOrResized().
    WindowBox box() const { return windowed_; }
    void noteMovedOrResized();
    void setIcon(const Framebuffer& icon);
    // Whether the display's connection broke (where SDL lets that be told; see display_loss.h).
    bool displayLost() const;

    // Takes ownership of both; use open().
    Window(SDL_Window* window, std::unique_ptr<Presenter> presenter, bool gpu)
        : window_(window), presenter_(std::move(presenter)), gpu_(gpu) {}

private:
    void place(const WindowBox& box);

    SDL_Window* window_;
    std::unique_ptr<Presenter> presenter_;  // goes before the window
    bool gpu_;
    WindowBox windowed_;
};

}  // namespace engine::sdl

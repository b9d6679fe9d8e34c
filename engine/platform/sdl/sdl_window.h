#pragma once
// The window and its SDL renderer. Frames are drawn by the software rasterizer (so the window shows
// exactly what headless runs and golden images show) and uploaded to one streaming texture that
// SDL's renderer (GPU where there is one) scales to the window.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render.h"
#include "engine/view.h"

namespace engine::sdl {

class Window : public Renderer {
public:
    // Nothing, with `error` set, when SDL cannot make the window or a renderer for it.
    static std::unique_ptr<Window> open(const View& view, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void present(const DrawList& list, const View& view) override;
    // Shows the last frame again (the window was uncovered); draws nothing new.
    void represent();
    std::uint32_t id() const { return SDL_GetWindowID(window_); }
    // Window point (origin top left) to frame pixel, whatever size the window now has.
    Vec2 toFramePixel(Vec2 windowPoint, const View& view) const;
    // A touch-screen position (0..1 across the window) to frame pixel.
    Vec2 fingerToFramePixel(float x, float y, const View& view) const;

    // Takes ownership of both; use open().
    Window(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

private:
    bool upload(const Framebuffer& frame);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    SoftwareRenderer software_;
};

}  // namespace engine::sdl

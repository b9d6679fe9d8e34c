#pragma once
// Frames drawn by the software rasterizer into the window's own surface, where a frame pixel is a
// window pixel: only the rectangle a frame changed is copied and sent to the display (on X11 a
// shared-memory put of that rectangle). No GL and no SDL renderer take part.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/result.h"
#include "presenter.h"

namespace engine::sdl {

class SurfacePresenter : public Presenter {
public:
    // Fails when SDL gives the window no surface.
    static Result<std::unique_ptr<SurfacePresenter>> open(SDL_Window* window);
    explicit SurfacePresenter(SDL_Window* window) : window_(window) {}
    SurfacePresenter(const SurfacePresenter&) = delete;
    SurfacePresenter& operator=(const SurfacePresenter&) = delete;

    void present(const DrawList& list, const View& view) override;
    void represent() override;

private:
    void show(PixelRect changed);

    SDL_Window* window_;
    SoftwareRenderer software_;
    int shownWidth_ = 0;  // the surface size last drawn into: a new one holds nothing yet
    int shownHeight_ = 0;
};

}  // namespace engine::sdl

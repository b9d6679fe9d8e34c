#pragma once
// Frames drawn by the GPU renderer straight into the window's GL surface, at the window's own
// resolution.
#include <SDL.h>

#include <memory>

#include "engine/gl_backend.h"
#include "presenter.h"

namespace engine::sdl {

class GpuPresenter : public Presenter {
public:
    // Takes the context (current on `window`); fails when the renderer cannot run on it (the
    // context is then deleted).
    static Result<std::unique_ptr<GpuPresenter>> open(SDL_Window* window, SDL_GLContext context);
    GpuPresenter(SDL_Window* window, SDL_GLContext context, std::unique_ptr<gl::GpuRenderer> renderer);
    ~GpuPresenter() override;
    GpuPresenter(const GpuPresenter&) = delete;
    GpuPresenter& operator=(const GpuPresenter&) = delete;

    void present(const DrawList& list, const View& view) override;
    void represent() override;
    const gl::GpuRenderer& renderer() const { return *renderer_; }

private:
    SDL_Window* window_;
    SDL_GLContext context_;
    std::unique_ptr<gl::GpuRenderer> renderer_;
};

}  // namespace engine::sdl

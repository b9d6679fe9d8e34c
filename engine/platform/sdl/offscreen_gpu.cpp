/*
 * Gives the GPU renderer a context without a visible window, by way of a hidden one of 16 by 16.
 * open() starts SDL's video subsystem, then makes the window with its context, then the renderer;
 * Surface owns all three and releases them in reverse order.
 */
#include <SDL.h>

#include <string>

#include "engine/gl_backend.h"
#include "engine/sdl_backend.h"
#include "gl_surface.h"

namespace engine::sdl {

namespace {

void* lookUp(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace

struct OffscreenGpu::Surface {
    GlSurface gl;
    std::unique_ptr<gl::GpuRenderer> renderer;
    ~Surface() {
        renderer.reset();  // while its context is current
        closeGlSurface(gl);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

OffscreenGpu::OffscreenGpu(std::unique_ptr<Surface> surface) : surface_(std::move(surface)) {}

// Defaulted here because unique_ptr needs the complete Surface to delete it.
OffscreenGpu::~OffscreenGpu() = default;

Result<std::unique_ptr<OffscreenGpu>> OffscreenGpu::open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no video: ") + SDL_GetError());
    Result<GlSurface> gl =
        openGlSurface("gridz offscreen", {SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16}, SDL_WINDOW_HIDDEN);
    if (!gl) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(gl.error());
    }
    auto surface = std::make_unique<Surface>();
    surface->gl = *gl;
    Result<std::unique_ptr<gl::GpuRenderer>> renderer = gl::GpuRenderer::create(lookUp);
    // Surface already owns the window and the video subsystem, so its destructor releases both on
    // this return.
    if (!renderer) return fail(renderer.error());
    surface->renderer = std::move(*renderer);
    surface->renderer->setOffscreen(true);
    return std::make_unique<OffscreenGpu>(std::move(surface));
}

gl::GpuRenderer& OffscreenGpu::renderer() { return *surface_->renderer; }

}  // namespace engine::sdl

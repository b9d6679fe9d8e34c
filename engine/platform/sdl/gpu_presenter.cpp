#include "gpu_presenter.h"

namespace engine::sdl {

namespace {

void* lookUp(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace

Result<std::unique_ptr<GpuPresenter>> GpuPresenter::open(SDL_Window* window, SDL_GLContext context) {
    Result<std::unique_ptr<gl::GpuRenderer>> renderer = gl::GpuRenderer::create(lookUp);
    if (!renderer) {
        SDL_GL_DeleteContext(context);
        return fail(renderer.error());
    }
    // The frame loop paces frames itself; a swap that waited for the display would pace them twice.
    SDL_GL_SetSwapInterval(0);
    return std::make_unique<GpuPresenter>(window, context, std::move(*renderer));
}

GpuPresenter::GpuPresenter(SDL_Window* window, SDL_GLContext context, std::unique_ptr<gl::GpuRenderer> renderer)
    : window_(window), context_(context), renderer_(std::move(renderer)) {}

GpuPresenter::~GpuPresenter() {
    SDL_GL_MakeCurrent(window_, context_);
    renderer_.reset();  // its GL objects go while their context is current
    SDL_GL_DeleteContext(context_);
}

void GpuPresenter::present(const DrawList& list, const View& view) {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    renderer_->setSurfaceSize(width, height);
    renderer_->present(list, view);
    SDL_GL_SwapWindow(window_);
}

void GpuPresenter::represent() {
    renderer_->redraw();
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine::sdl

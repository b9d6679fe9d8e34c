#pragma once
// An SDL window with a current GL context for the GPU renderer.
#include <SDL.h>

#include "engine/result.h"

namespace engine::sdl {

struct GlSurface {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// OpenGL ES 2 where the driver offers it, else desktop GL 2.1, which runs the same shaders, with
// the colour, depth and stencil bits the game asked for (the stage's context attributes).
// The window goes to `place` (screen coordinates; SDL_WINDOWPOS_* work too); `flags` are added
// to SDL_WINDOW_OPENGL. Fails when neither can be had.
Result<GlSurface> openGlSurface(const char* title, const SDL_Rect& place, Uint32 flags);
void closeGlSurface(GlSurface& surface);

}  // namespace engine::sdl

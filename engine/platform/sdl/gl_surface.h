#pragma once
// An SDL window with a current GL context for the GPU renderer.
#include <SDL.h>

#include <optional>
#include <string>

namespace engine::sdl {

struct GlSurface {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// OpenGL ES 2 where the driver offers it, else desktop GL 2.1, which runs the same shaders.
// The window goes to `place` (screen coordinates; SDL_WINDOWPOS_* work too); `flags` are added
// to SDL_WINDOW_OPENGL. Nothing, with `error` set, when neither can be had.
std::optional<GlSurface> openGlSurface(const char* title, const SDL_Rect& place, Uint32 flags, std::string& error);
void closeGlSurface(GlSurface& surface);

}  // namespace engine::sdl

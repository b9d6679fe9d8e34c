#include "gl_surface.h"

#include <string>

#include "engine/stage.h"

namespace engine::sdl {

namespace {

struct ContextKind {
    int profile, major, minor;
};

// The buffers the game asked for. The window's alpha is left as SDL has it (none): a compositor
// would show the blended quads' alpha through an alpha channel, where the picture is opaque.
void askForBuffers(const ContextAttributes& asked) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, asked.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, asked.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, asked.blue);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, asked.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, asked.stencil);
}

// The attributes are set before the window is made: on X11 they choose its visual and whether
// SDL goes through EGL or GLX.
Result<GlSurface> tryContext(const ContextKind& kind, const char* title, const SDL_Rect& place, Uint32 flags) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    askForBuffers(Stage::get().contextAttributes());
    GlSurface surface;
    surface.window = SDL_CreateWindow(title, place.x, place.y, place.w, place.h, SDL_WINDOW_OPENGL | flags);
    if (surface.window) surface.context = SDL_GL_CreateContext(surface.window);
    if (surface.context && SDL_GL_MakeCurrent(surface.window, surface.context) == 0) return surface;
    Error why = fail(SDL_GetError());
    closeGlSurface(surface);
    return why;
}

}  // namespace

Result<GlSurface> openGlSurface(const char* title, const SDL_Rect& place, Uint32 flags) {
    const ContextKind kinds[] = {{SDL_GL_CONTEXT_PROFILE_ES, 2, 0}, {0, 2, 1}};
    std::string lastError;
    for (const ContextKind& kind : kinds) {
        Result<GlSurface> surface = tryContext(kind, title, place, flags);
        if (surface) return surface;
        lastError = surface.error();
    }
    SDL_GL_ResetAttributes();
    return fail("no GL context: " + lastError);
}

void closeGlSurface(GlSurface& surface) {
    if (surface.context) SDL_GL_DeleteContext(surface.context);
    if (surface.window) SDL_DestroyWindow(surface.window);
    surface = {};
}

}  // namespace engine::sdl

/*
 * Asks the current GL context for its renderer name through a function looked up at run time,
 * which spares a direct call into a GL library.
 */
#include "gl_driver.h"

#include <SDL.h>
#include <SDL_opengl.h>

namespace engine::sdl {

std::string currentGlRenderer() {
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* text = getString ? getString(GL_RENDERER) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace engine::sdl

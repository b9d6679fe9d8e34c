#pragma once
// What drives the current GL context.
#include <string>

namespace engine::sdl {

// The current context's GL_RENDERER string (for Mesa's CPU rasterizer "llvmpipe (LLVM ...)"),
// empty when it cannot be read.
std::string currentGlRenderer();

}  // namespace engine::sdl

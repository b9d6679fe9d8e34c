#pragma once
// Which renderer shows a window's frames: pure decisions, apart from SDL and GL so
// that they can be checked without a display.
#include <optional>
#include <string>
#include <string_view>

#include "engine/render.h"

namespace engine::sdl {

// The CPU rasterizer a GL_RENDERER string names ("llvmpipe", "softpipe", "swrast", "SwiftShader"),
// or empty when it names a GPU.
std::string_view cpuRasterizer(std::string_view glRenderer);

// Why the software renderer should draw instead of the GPU renderer on a context whose driver
// reports `glRenderer`, or empty to keep the GPU renderer. Nothing asked, it is kept on a GPU
// only: a CPU rasterizer costs more CPU than the software renderer does. Asked for, it is kept.
std::string softwareOverGpu(std::string_view glRenderer, std::optional<RendererChoice> asked);

}  // namespace engine::sdl

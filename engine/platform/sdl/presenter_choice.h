#pragma once
// Which renderer and presenter show a window's frames: pure decisions, apart from SDL and GL so
// that they can be checked without a display.
#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/render.h"

namespace engine::sdl {

// The CPU rasterizer a GL_RENDERER string names ("llvmpipe", "softpipe", "swrast", "SwiftShader"),
// or empty when it names a GPU.
std::string_view cpuRasterizer(std::string_view glRenderer);

// Why the software renderer should draw instead of the GPU renderer on a context whose driver
// reports `glRenderer`, or empty to keep the GPU renderer. Nothing asked, it is kept on a GPU
// only: a CPU rasterizer costs more CPU than the software renderer does. Asked for, it is kept.
std::string softwareOverGpu(std::string_view glRenderer, std::optional<RendererChoice> asked);

// How the software renderer's frames reach the window.
enum class SoftwareOutput {
    WindowSurface,  // frame pixel = window pixel: the changed rows go into the window's own surface
    ScaledTexture,  // SDL's renderer scales a texture to the window
};
SoftwareOutput softwareOutput(Size frame, int windowPixelWidth, int windowPixelHeight);

}  // namespace engine::sdl

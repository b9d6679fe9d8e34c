/*
 * Checks the choice between drawing with the GPU renderer and with the software one, made from the
 * GL driver's renderer string. cpuRasterizer() names the CPU rasterizer found in that string, or
 * gives an empty name; softwareOverGpu() gives the reason to leave the GPU renderer, or an empty
 * string to keep it.
 */
#include <gtest/gtest.h>

#include "presenter_choice.h"

namespace engine::sdl {
namespace {

TEST(PresenterChoice, CpuRasterizersAreToldFromGpus) {
    const struct {
        const char* glRenderer;
        std::string_view rasterizer;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "llvmpipe"},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", "llvmpipe"},  // GL on Vulkan on the CPU
        {"softpipe", "softpipe"},
        {"Mesa X11 swrast", "swrast"},
        {"Software Rasterizer", "swrast"},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", "SwiftShader"},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", ""},  // LLVM compiles shaders only
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", ""},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", ""},
        {"", ""},
    };
    // The result is a fixed name rather than the matched text: "Software Rasterizer" comes back as
    // "swrast".
    for (const auto& c : cases) EXPECT_EQ(cpuRasterizer(c.glRenderer), c.rasterizer) << c.glRenderer;
}

TEST(PresenterChoice, TheDefaultKeepsTheGpuRendererOnlyOnAGpu) {
    constexpr auto gpu = RendererChoice::Gpu;
    const struct {
        const char* glRenderer;
        std::optional<RendererChoice> asked;
        std::string why;  // empty: the GPU renderer stays
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", std::nullopt, "the GL driver llvmpipe draws on the CPU"},
        {"softpipe", std::nullopt, "the GL driver softpipe draws on the CPU"},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", gpu, ""},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", std::nullopt, ""},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", gpu, ""},
    };
    // An explicit request wins over the driver check: llvmpipe gives a reason when nothing was
    // asked, and none when the GPU was.
    for (const auto& c : cases)
        EXPECT_EQ(softwareOverGpu(c.glRenderer, c.asked), c.why) << c.glRenderer << (c.asked ? " asked" : "");
}

}  // namespace
}  // namespace engine::sdl

/*
 * Spots GL drivers that draw on the CPU by their renderer string and words the reason for using
 * the software renderer instead. An empty answer means there is no reason to leave the GPU path.
 */
#include "presenter_choice.h"

#include <algorithm>
#include <cctype>

namespace engine::sdl {

namespace {

bool containsIgnoringCase(std::string_view text, std::string_view lowercaseWord) {
    // Only the text is lowered, so a word containing a capital would never match.
    const auto found = std::search(text.begin(), text.end(), lowercaseWord.begin(), lowercaseWord.end(),
                                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return found != text.end();
}

}  // namespace

std::string_view cpuRasterizer(std::string_view glRenderer) {
    // Mesa's gallium drivers name themselves; its classic swrast says "Software Rasterizer".
    static constexpr struct {
        std::string_view word, name;
    } rasterizers[] = {{"llvmpipe", "llvmpipe"},
                       {"softpipe", "softpipe"},
                       {"swrast", "swrast"},
                       {"software rasterizer", "swrast"},
                       {"swiftshader", "SwiftShader"}};
    // The first match wins: "llvmpipe (LLVM ...)" gives "llvmpipe". A driver not in the table
    // gives an empty view.
    for (const auto& rasterizer : rasterizers)
        if (containsIgnoringCase(glRenderer, rasterizer.word)) return rasterizer.name;
    return {};
}

std::string softwareOverGpu(std::string_view glRenderer, std::optional<RendererChoice> asked) {
    // Asking for the GPU outright is honoured even on a CPU rasterizer; with no choice made, the
    // driver decides.
    if (asked == RendererChoice::Gpu) return {};
    const std::string_view rasterizer = cpuRasterizer(glRenderer);
    if (rasterizer.empty()) return {};
    return "the GL driver " + std::string(rasterizer) + " draws on the CPU";
}

}  // namespace engine::sdl

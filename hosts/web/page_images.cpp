#include "page_images.h"

#include <emscripten/emscripten.h>

#include <span>

namespace gridz::web {

namespace {

// The decoded size of `path` in width and height, and whether its texels are all opaque; false
// when the worker did not decode it whole.
EM_JS(int, js_decoded_size, (const char* path, int* width, int* height, int* opaque), {
    const image = Module.gridzImages && Module.gridzImages.get(UTF8ToString(path));
    if (!image || !image.texels || image.texels.length !== image.width * image.height * 4) return 0;
    HEAP32[width >> 2] = image.width;
    HEAP32[height >> 2] = image.height;
    HEAP32[opaque >> 2] = image.opaque ? 1 : 0;
    return 1;
});

// Copies the texels of `path` into `into` and lets the page's copy go.
EM_JS(void, js_take_decoded, (const char* path, std::uint32_t* into), {
    const name = UTF8ToString(path);
    HEAPU8.set(Module.gridzImages.get(name).texels, into);
    Module.gridzImages.delete(name);
});

}  // namespace

engine::Result<engine::Texture> takeDecodedTexture(const std::filesystem::path& file,
                                                   std::span<const std::uint8_t> bytes) {
    const std::string path = file.string();
    int width = 0, height = 0, opaque = 0;
    if (!js_decoded_size(path.c_str(), &width, &height, &opaque) || width <= 0 || height <= 0 ||
        width > engine::kMaxImageSide || height > engine::kMaxImageSide) {
        return engine::decodeTexture(bytes);
    }
    return engine::Texture(
        width, height, [&path](std::span<std::uint32_t> texels) { js_take_decoded(path.c_str(), texels.data()); },
        opaque != 0);
}

}  // namespace gridz::web

#include "page_images.h"

#include <emscripten/emscripten.h>

namespace gridz::web {

namespace {

// The decoded size of `path` in width and height; false when the worker did not decode it whole.
EM_JS(int, js_decoded_size, (const char* path, int* width, int* height), {
    const image = Module.gridzImages && Module.gridzImages.get(UTF8ToString(path));
    if (!image || image.rgba.length !== image.width * image.height * 4) return 0;
    HEAP32[width >> 2] = image.width;
    HEAP32[height >> 2] = image.height;
    return 1;
});

// Copies the pixels of `path` into `into` and lets the page's copy go.
EM_JS(void, js_take_decoded, (const char* path, std::uint8_t* into), {
    const name = UTF8ToString(path);
    HEAPU8.set(Module.gridzImages.get(name).rgba, into);
    Module.gridzImages.delete(name);
});

}  // namespace

engine::Result<engine::Image> takeDecodedImage(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    const std::string path = file.string();
    int width = 0, height = 0;
    if (!js_decoded_size(path.c_str(), &width, &height) || width <= 0 || height <= 0 ||
        width > engine::kMaxImageSide || height > engine::kMaxImageSide) {
        return engine::decodeImage(bytes);
    }
    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    js_take_decoded(path.c_str(), image.rgba.data());
    return image;
}

}  // namespace gridz::web

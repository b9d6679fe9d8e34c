#include "page_images.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <span>
#include <string>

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

// Moves the texels of `path` to the page's held texels under a number of their own, which it
// returns: a second take of the same path then decodes afresh, as after js_take_decoded.
EM_JS(int, js_hold_decoded, (const char* path), {
    const name = UTF8ToString(path);
    const held = Module.gridzHeldTexels || (Module.gridzHeldTexels = {next: 1, images: new Map()});
    const id = held.next++;
    held.images.set(id, Module.gridzImages.get(name));
    Module.gridzImages.delete(name);
    return id;
});

EM_JS(void, js_copy_held, (int id, std::uint32_t* into), {
    HEAPU8.set(Module.gridzHeldTexels.images.get(id).texels, into);
});

// Hands held texels to the texture bound in the WebGL context that Emscripten's GL calls draw
// with (GLctx), as the GPU renderer's own glTexImage2D of them would.
EM_JS(void, js_upload_held, (int id), {
    const image = Module.gridzHeldTexels.images.get(id);
    GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, image.width, image.height, 0, GLctx.RGBA,
                     GLctx.UNSIGNED_BYTE, image.texels);
});

EM_JS(void, js_let_held_go, (int id), { Module.gridzHeldTexels.images.delete(id); });

// The page's hold on one image's texels, let go when the last texture that shares them goes.
class HeldImage {
public:
    explicit HeldImage(const std::string& path) : id_(js_hold_decoded(path.c_str())) {}
    ~HeldImage() { js_let_held_go(id_); }
    HeldImage(const HeldImage&) = delete;
    HeldImage& operator=(const HeldImage&) = delete;
    int id() const { return id_; }

private:
    int id_;
};

engine::HeldTexels heldTexels(const std::string& path) {
    const auto image = std::make_shared<const HeldImage>(path);
    return {[image](std::span<std::uint32_t> into) { js_copy_held(image->id(), into.data()); },
            [image] { js_upload_held(image->id()); }};
}

}  // namespace

engine::Result<engine::Texture> takeDecodedTexture(const std::filesystem::path& file,
                                                   std::span<const std::uint8_t> bytes, bool forGpu) {
    const std::string path = file.string();
    int width = 0, height = 0, opaque = 0;
    if (!js_decoded_size(path.c_str(), &width, &height, &opaque) || width <= 0 || height <= 0 ||
        width > engine::kMaxImageSide || height > engine::kMaxImageSide) {
        return engine::decodeTexture(bytes);
    }
    if (forGpu) return engine::Texture(width, height, heldTexels(path), opaque != 0);
    return engine::Texture(
        width, height, [&path](std::span<std::uint32_t> texels) { js_take_decoded(path.c_str(), texels.data()); },
        opaque != 0);
}

}  // namespace gridz::web

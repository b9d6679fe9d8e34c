// The page's image decoder, run in a worker so the page's main thread neither decodes nor
// premultiplies: the engine's own decodeTexture, so the texels (or the line saying why not) are
// those the game's resource check would get from the file itself. The worker's script
// (image_worker_pre.js) hands each file in and posts the answer back.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <span>

#include "engine/assets.h"

namespace {

// The premultiplied texels go as a copy the message owns (R, G, B, A bytes), with whether they are
// all opaque; the error as its line.
EM_JS(void, js_post_texture, (int id, int width, int height, const std::uint32_t* texels, int length, int opaque), {
    const bytes = HEAPU8.slice(texels, texels + length);
    postMessage({id: id, width: width, height: height, opaque: opaque !== 0, texels: bytes}, [bytes.buffer]);
});

EM_JS(void, js_post_error, (int id, const char* error), {
    postMessage({id: id, error: UTF8ToString(error)});
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void gridz_decode_image(int id, const std::uint8_t* bytes, int length) {
    const engine::Result<engine::Texture> texture =
        engine::decodeTexture(std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(length)));
    if (!texture) return js_post_error(id, texture.error().c_str());
    js_post_texture(id, texture->width(), texture->height(), texture->texels().data(),
                    static_cast<int>(texture->texels().size() * sizeof(std::uint32_t)), texture->isOpaque() ? 1 : 0);
}

int main() { return 0; }

// The page's image decoder, run in a worker so the page's main thread does not decode: the
// engine's own decodeImage, so the pixels (or the line saying why not) are those the game's
// resource check would get decoding the file itself. The worker's script (image_worker_pre.js)
// hands each file in and posts the answer back.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <span>

#include "engine/assets.h"

namespace {

// The pixels go as a copy the message owns; the error as its line.
EM_JS(void, js_post_image, (int id, int width, int height, const std::uint8_t* rgba, int length), {
    const pixels = HEAPU8.slice(rgba, rgba + length);
    postMessage({id: id, width: width, height: height, rgba: pixels}, [pixels.buffer]);
});

EM_JS(void, js_post_error, (int id, const char* error), {
    postMessage({id: id, error: UTF8ToString(error)});
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void gridz_decode_image(int id, const std::uint8_t* bytes, int length) {
    const engine::Result<engine::Image> image =
        engine::decodeImage(std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(length)));
    if (!image) return js_post_error(id, image.error().c_str());
    js_post_image(id, image->width, image->height, image->rgba.data(), static_cast<int>(image->rgba.size()));
}

int main() { return 0; }

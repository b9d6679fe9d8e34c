// Frames on the page's canvas: the software rasterizer's pixels handed over with putImageData.
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render.h"
#include "engine/view.h"
#include "engine/web_backend.h"

namespace engine::web {

namespace {

// The framebuffer's R,G,B,A bytes are exactly ImageData's layout, so they go over as they are;
// only the rectangle the frame redrew is put, unless the canvas was resized (which clears it).
EM_JS(void, js_put_frame, (const char* selector, const void* pixels, int width, int height, int x, int y, int w, int h), {
    const canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return;
    if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        x = 0, y = 0, w = width, h = height;
    }
    const context = canvas.getContext("2d");
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    context.putImageData(new ImageData(bytes, width, height), 0, 0, x, y, w, h);
});

class CanvasRenderer : public Renderer {
public:
    void present(const DrawList& list, const View& view) override {
        software_.present(list, view);
        const Framebuffer& frame = software_.framebuffer();
        const PixelRect damage = software_.damage();
        if (frame.width <= 0 || frame.height <= 0 || damage.empty()) return;
        js_put_frame(kCanvasSelector, frame.pixels.data(), frame.width, frame.height, damage.x0, damage.y0,
                     damage.width(), damage.height());
    }

private:
    SoftwareRenderer software_;
};

}  // namespace

Size canvasPixelSize() {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size(kCanvasSelector, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS ||
        cssWidth < 1 || cssHeight < 1) {
        return {750, 1334};  // no laid-out canvas: the game's own frame
    }
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    return {static_cast<float>(std::lround(cssWidth * ratio)), static_cast<float>(std::lround(cssHeight * ratio))};
}

std::unique_ptr<Renderer> makeCanvasRenderer() { return std::make_unique<CanvasRenderer>(); }

}  // namespace engine::web

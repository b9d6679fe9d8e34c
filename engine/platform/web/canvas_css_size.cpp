#include "canvas_css_size.h"

#include <emscripten/emscripten.h>

#include "engine/web_backend.h"

namespace engine::web {

namespace {

// Each frame reads the size; measuring it every time makes the browser lay the page out again
// whenever anything on it changed, which can cost more than the game's own drawing. So the element
// is looked up once (again only if it leaves the document) and measured once until a
// ResizeObserver says its box changed: the browser reports that after its next layout, so a frame
// sees a new size at most one animation frame late. Without ResizeObserver, or with `now`, the
// read measures.
EM_JS(int, js_canvas_css_size, (const char* selectorText, int now, double* out), {
    let watch = Module.gridzCanvasWatch;
    if (!watch || !watch.canvas.isConnected) {
        if (watch && watch.observer) watch.observer.disconnect();
        const canvas = document.querySelector(UTF8ToString(selectorText));
        Module.gridzCanvasWatch = watch = canvas ? {canvas: canvas, rect: null, observer: null} : null;
        if (!watch) return 0;
        if (typeof ResizeObserver === "function") {
            watch.observer = new ResizeObserver(() => { watch.rect = null; });
            watch.observer.observe(canvas);
        }
    }
    let rect = now ? null : watch.rect;
    if (!rect) {
        const box = watch.canvas.getBoundingClientRect();
        rect = {width: box.width, height: box.height};
        if (watch.observer) watch.rect = rect;
    }
    HEAPF64[out >> 3] = rect.width;
    HEAPF64[(out >> 3) + 1] = rect.height;
    return 1;
});

}  // namespace

std::optional<CssSize> canvasCssSize(Measure measure) {
    double size[2] = {0, 0};
    if (!js_canvas_css_size(kCanvasSelector, measure == Measure::Now ? 1 : 0, size)) return std::nullopt;
    return CssSize{size[0], size[1]};
}

}  // namespace engine::web

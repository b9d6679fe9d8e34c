// Frames on the page's canvas: drawn by the GPU renderer through WebGL where the browser gives a
// context, else the software rasterizer's pixels handed over with putImageData.
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/gl_backend.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/stage.h"
#include "engine/view.h"
#include "engine/web_backend.h"
#include "canvas_css_size.h"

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

// A canvas keeps the kind of its first context for good: one that held a WebGL context gives no 2D
// context, so the software frames go to a fresh copy of it (its attributes, no context), which
// takes its place in the page.
EM_JS(void, js_replace_canvas, (const char* selector), {
    const old = document.querySelector(UTF8ToString(selector));
    if (!old) return;
    const fresh = old.cloneNode(false);
    old.replaceWith(fresh);
    if (Module.canvas === old) Module.canvas = fresh;
});

class SoftwareCanvas : public Renderer {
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

class WebGlCanvas : public Renderer {
public:
    WebGlCanvas(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context, std::unique_ptr<gl::GpuRenderer> gpu)
        : context_(context), gpu_(std::move(gpu)) {
        emscripten_get_canvas_element_size(kCanvasSelector, &width_, &height_);
    }
    ~WebGlCanvas() override {
        emscripten_webgl_make_context_current(context_);
        gpu_.reset();
        emscripten_webgl_destroy_context(context_);
    }
    WebGlCanvas(const WebGlCanvas&) = delete;
    WebGlCanvas& operator=(const WebGlCanvas&) = delete;

    // The canvas's backing store follows the frame size; the GPU draws at it, 1:1.
    void present(const DrawList& list, const View& view) override {
        if (!resize(view.getFrameSize())) return;
        emscripten_webgl_make_context_current(context_);
        gpu_->present(list, view);
    }
    // A new size clears the backing store and makes it anew; false for an empty size.
    bool resize(Size frame) {
        const int w = static_cast<int>(std::lround(frame.width)), h = static_cast<int>(std::lround(frame.height));
        if (w <= 0 || h <= 0) return false;
        if (w != width_ || h != height_) {
            emscripten_set_canvas_element_size(kCanvasSelector, w, h);
            width_ = w;
            height_ = h;
        }
        return true;
    }
    gl::GpuRenderer& gpu() { return *gpu_; }
    void prepare(const Texture& texture) {
        emscripten_webgl_make_context_current(context_);
        gpu_->prepare(texture);
    }

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
    std::unique_ptr<gl::GpuRenderer> gpu_;
    int width_ = 0, height_ = 0;
};

// WebGL 1 on an opaque canvas, as the software frames are; no depth, stencil, antialiasing or
// extensions, which the quads never need.
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE createContext() {
    // The context's backing store is made at the size the launch draws at; sized after, the
    // browser would make it twice.
    const Size frame = launchFrameSize();
    emscripten_set_canvas_element_size(kCanvasSelector, static_cast<int>(std::lround(frame.width)),
                                       static_cast<int>(std::lround(frame.height)));
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    // The quads need no extension; enabling every one the browser offers slows the context's making.
    attributes.enableExtensionsByDefault = EM_FALSE;
    return emscripten_webgl_create_context(kCanvasSelector, &attributes);
}

// The GPU renderer on `context` (made now when there is none yet). Fails when the browser gives no
// context the renderer can use.
Result<std::unique_ptr<WebGlCanvas>> openWebGl(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context) {
    if (context <= 0) context = createContext();
    if (context <= 0) return fail("the browser gives no WebGL context");
    emscripten_webgl_make_context_current(context);
    Result<std::unique_ptr<gl::GpuRenderer>> gpu = gl::GpuRenderer::create(nullptr);
    if (!gpu) {
        emscripten_webgl_destroy_context(context);
        js_replace_canvas(kCanvasSelector);
        return fail(gpu.error());
    }
    return std::make_unique<WebGlCanvas>(context, std::move(*gpu));
}

}  // namespace

Size canvasPixelSize() {
    const std::optional<CssSize> css = canvasCssSize();
    if (!css || css->width < 1 || css->height < 1) {
        return Stage::get().game().designSize;  // no laid-out canvas: the game's own frame
    }
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    return {static_cast<float>(std::lround(css->width * ratio)), static_cast<float>(std::lround(css->height * ratio))};
}

CanvasContext makeCanvasContext() {
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = createContext();
    return {context > 0 ? static_cast<int>(context) : 0};
}

std::unique_ptr<Renderer> makeCanvasRenderer(RendererChoice choice, CanvasContext ahead) {
    if (choice == RendererChoice::Gpu) {
        Result<std::unique_ptr<WebGlCanvas>> canvas = openWebGl(ahead.handle);
        if (canvas) {
            logInfo("render", "renderer: gpu (" + (*canvas)->gpu().description() + ")");
            return std::move(*canvas);
        }
        logWarning("render", "the GPU renderer cannot run here (" + canvas.error() + "); drawing in software");
    }
    logInfo("render", "renderer: software");
    return std::make_unique<SoftwareCanvas>();
}

gl::GpuRenderer* canvasGpu(Renderer* canvas) {
    auto* webGl = dynamic_cast<WebGlCanvas*>(canvas);
    return webGl ? &webGl->gpu() : nullptr;
}

void uploadAhead(Renderer* canvas, const Texture& texture) {
    if (auto* webGl = dynamic_cast<WebGlCanvas*>(canvas)) webGl->prepare(texture);
}

}  // namespace engine::web

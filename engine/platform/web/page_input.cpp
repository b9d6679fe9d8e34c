#include "page_input.h"

#include <emscripten/html5.h>

#include "engine/stage.h"
#include "engine/view.h"
#include "engine/web_backend.h"
#include "canvas_css_size.h"

namespace engine::web {

namespace {

constexpr PointerId kMouse{PointerId::Kind::Mouse, 0};

PointerId finger(const EmscriptenTouchPoint& point) { return {PointerId::Kind::Finger, point.identifier}; }

// Every changed finger goes through the single touch, which keeps the owner's and drops the rest.
// Answering true stops the page from scrolling or zooming and from sending the extra mouse events.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto& input = *static_cast<PageInput*>(data);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged) continue;
        const Vec2 pixel = input.toFramePixel(point.targetX, point.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: input.send(input.touch().down(finger(point), pixel)); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: input.send(input.touch().move(finger(point), pixel)); break;
            case EMSCRIPTEN_EVENT_TOUCHEND: input.send(input.touch().up(finger(point), pixel)); break;
            default:
                // Cancelled: only the owner's cancel counts; it ends where the finger last was.
                if (input.touch().move(finger(point), pixel)) input.send(input.touch().cancel());
                break;
        }
    }
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto& input = *static_cast<PageInput*>(data);
    const Vec2 pixel = input.toFramePixel(event->targetX, event->targetY);
    const bool pressed = (event->buttons & 1) != 0;
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button == 0) input.send(input.touch().down(kMouse, pixel));
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE: input.send(input.touch().move(kMouse, pixel, pressed)); break;
        default:
            if (event->button == 0) input.send(input.touch().up(kMouse, pixel));
            break;
    }
    return EM_TRUE;
}

// Registers the canvas callbacks for `input`, or unregisters them all when it is null.
void listen(PageInput* input) {
    const auto touch = input ? onTouch : nullptr;
    const auto mouse = input ? onMouse : nullptr;
    emscripten_set_touchstart_callback(kCanvasSelector, input, EM_TRUE, touch);
    emscripten_set_touchmove_callback(kCanvasSelector, input, EM_TRUE, touch);
    emscripten_set_touchend_callback(kCanvasSelector, input, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(kCanvasSelector, input, EM_TRUE, touch);
    emscripten_set_mousedown_callback(kCanvasSelector, input, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(kCanvasSelector, input, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(kCanvasSelector, input, EM_TRUE, mouse);
}

}  // namespace

void PageInput::install() { listen(this); }

void PageInput::uninstall() { listen(nullptr); }

void PageInput::cancel() { send(touch_.cancel()); }

void PageInput::send(const std::optional<TouchStep>& step) {
    if (!step) return;
    const View* view = stage_.getView();
    const Vec2 design = view ? view->frameToDesign(step->framePixel) : step->framePixel;
    stage_.touch(step->phase, design, 0, step->kind);
    // Page events run between animation frames: what a touch saved (a drop saves the game)
    // reaches localStorage now, not at the next frame, which a closing page may never run.
    stage_.settings().commit();
}

Vec2 PageInput::toFramePixel(double cssX, double cssY) const {
    const CssSize css = canvasCssSize(Measure::Now).value_or(CssSize{});
    const View* view = stage_.getView();
    if (!view || css.width < 1 || css.height < 1) return {static_cast<float>(cssX), static_cast<float>(cssY)};
    const Size frame = view->getFrameSize();
    return {static_cast<float>(cssX * frame.width / css.width), static_cast<float>(cssY * frame.height / css.height)};
}

}  // namespace engine::web

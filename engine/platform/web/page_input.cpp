#include "page_input.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/stage.h"
#include "engine/view.h"
#include "engine/web_backend.h"
#include "canvas_css_size.h"

namespace engine::web {

namespace {

constexpr PointerId kMouse{PointerId::Kind::Mouse, 0};

enum TouchType { kTouchStart = 1, kTouchMove = 2, kTouchEnd = 3, kTouchCancel = 4 };

// The canvas's own touch listeners: each changed finger goes to gridz_page_touch in CSS pixels
// from the canvas's corner, cut to whole pixels, in the order of the fingers' identifiers.
// Cancelling the default stops the page from scrolling or zooming and from sending the extra mouse
// events. Measuring the canvas makes the browser lay the page out first whenever anything on it
// changed, so its box is measured at each touch's start and kept for that touch's moves and end,
// unless something that can move or resize the canvas comes first: the canvas resized
// (ResizeObserver), the window or the visual viewport resized or scrolled, or any element scrolled
// (an element's scroll event reaches the document in its capture phase). With a null `input` the
// listeners go.
EM_JS(void, js_touch_listen, (void* input, const char* selectorText), {
    const old = Module.gridzTouchListen;
    if (old) old.stop();
    Module.gridzTouchListen = null;
    const canvas = input ? document.querySelector(UTF8ToString(selectorText)) : null;
    if (!canvas) return;
    const types = {touchstart: 1, touchmove: 2, touchend: 3, touchcancel: 4};
    let rect = null;
    const forget = () => { rect = null; };
    const send = (type, t) => Module._gridz_page_touch(input, type, t.identifier, (t.clientX - rect.left) | 0,
                                                        (t.clientY - rect.top) | 0, rect.width, rect.height);
    const handler = (event) => {
        const type = types[event.type];
        if (type === 1 || rect === null) rect = canvas.getBoundingClientRect();
        const changed = event.changedTouches;
        if (changed.length === 1) {
            send(type, changed[0]);
        } else {
            for (const t of Array.from(changed).sort((a, b) => a.identifier - b.identifier)) send(type, t);
        }
        event.preventDefault();
    };
    const passive = {capture: true, passive: true};
    const watched = [{target: canvas, names: Object.keys(types), listener: handler, options: true},
                     {target: window, names: ["resize"], listener: forget, options: passive},
                     {target: document, names: ["scroll"], listener: forget, options: passive}];
    if (window.visualViewport) {
        watched.push({target: window.visualViewport, names: ["resize", "scroll"], listener: forget, options: passive});
    }
    const each = (call) => {
        for (const w of watched) for (const name of w.names) call.call(w.target, name, w.listener, w.options);
    };
    each(EventTarget.prototype.addEventListener);
    const resized = typeof ResizeObserver === "function" ? new ResizeObserver(forget) : null;
    if (resized) resized.observe(canvas);
    Module.gridzTouchListen = {
        stop: () => {
            each(EventTarget.prototype.removeEventListener);
            if (resized) resized.disconnect();
        },
    };
});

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
    const auto mouse = input ? onMouse : nullptr;
    js_touch_listen(input, kCanvasSelector);
    emscripten_set_mousedown_callback(kCanvasSelector, input, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(kCanvasSelector, input, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(kCanvasSelector, input, EM_TRUE, mouse);
}

}  // namespace

// One changed finger of a canvas touch event (js_touch_listen), at (x, y) CSS pixels of a canvas
// of `cssWidth` by `cssHeight`; only the owner's cancel counts, and it ends where the finger last was.
extern "C" EMSCRIPTEN_KEEPALIVE void gridz_page_touch(void* data, int type, int identifier, int x, int y,
                                                      double cssWidth, double cssHeight) {
    auto& input = *static_cast<PageInput*>(data);
    const PointerId finger{PointerId::Kind::Finger, identifier};
    const Vec2 pixel = input.toFramePixel(x, y, CssSize{cssWidth, cssHeight});
    switch (type) {
        case kTouchStart: input.send(input.touch().down(finger, pixel)); break;
        case kTouchMove: input.send(input.touch().move(finger, pixel)); break;
        case kTouchEnd: input.send(input.touch().up(finger, pixel)); break;
        default:
            if (input.touch().move(finger, pixel)) input.send(input.touch().cancel());
            break;
    }
}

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

void warmUpTouchPath(const Stage& stage) {
    SingleTouch touch;
    const PointerId finger{PointerId::Kind::Finger, 0};
    touch.down(finger, {});
    touch.move(finger, {});
    touch.up(finger, {});
    touch.cancel();
    EventDispatcher events;
    const RefPtr<TouchListener> listener(TouchListener::create());
    listener->onBegan = [](const Touch&) { return true; };
    listener->onMoved = [](const Touch&) {};
    listener->onEnded = [](const Touch&) {};
    events.addTouchListener(listener.get(), -1);
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended})
        events.dispatchTouch(stage.getRunningScene(), phase, {});
    events.removeListener(listener.get());
}

Vec2 PageInput::toFramePixel(double cssX, double cssY) const {
    return toFramePixel(cssX, cssY, canvasCssSize(Measure::Now).value_or(CssSize{}));
}

Vec2 PageInput::toFramePixel(double cssX, double cssY, CssSize css) const {
    const View* view = stage_.getView();
    if (!view || css.width < 1 || css.height < 1) return {static_cast<float>(cssX), static_cast<float>(cssY)};
    const Size frame = view->getFrameSize();
    return {static_cast<float>(cssX * frame.width / css.width), static_cast<float>(cssY * frame.height / css.height)};
}

}  // namespace engine::web

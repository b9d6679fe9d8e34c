/*
 * Keeps the view's frame equal to the canvas and picks the size a launch lays out for.
 */
#include "page_viewport.h"

#include "engine/stage.h"
#include "engine/view.h"
#include "engine/web_backend.h"

namespace engine::web {

Size launchFrameSize() {
    const Size canvas = canvasPixelSize();
    // Only a canvas wider than tall, say 800 by 600, gives the design size; a square one keeps its
    // own.
    return canvas.width > canvas.height ? Stage::get().game().designSize : canvas;
}

bool followCanvas(View& view) {
    const Size canvas = canvasPixelSize();
    if (canvas == view.getFrameSize()) return false;
    view.setFrameSize(canvas.width, canvas.height);
    return true;
}

}  // namespace engine::web

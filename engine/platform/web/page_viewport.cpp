#include "page_viewport.h"

#include "engine/view.h"
#include "engine/web_backend.h"

namespace engine::web {

namespace {

constexpr Size kPortraitFrame{750, 1334};

}  // namespace

Size launchFrameSize() {
    const Size canvas = canvasPixelSize();
    return canvas.width > canvas.height ? kPortraitFrame : canvas;
}

bool followCanvas(View& view) {
    const Size canvas = canvasPixelSize();
    if (canvas == view.getFrameSize()) return false;
    view.setFrameSize(canvas.width, canvas.height);
    return true;
}

}  // namespace engine::web

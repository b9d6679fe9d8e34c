#pragma once
// The view following the canvas's shape on the page (the CSS keeps the canvas inside the safe
// area); launchFrameSize (engine/web_backend.h) is defined beside it.
#include "engine/geometry.h"

namespace engine {
class View;
}

namespace engine::web {

// Makes the view's frame the canvas's size in pixels (rotated, resized, a new safe area or pixel
// ratio); true when that changed it. The design size is left to the application (Stage::changeFrame).
bool followCanvas(View& view);

}  // namespace engine::web

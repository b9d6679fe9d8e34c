/*
 * Takes the smallest of 1, the width ratio and the height ratio, the title bar's allowance first
 * taken off the height.
 */
#include "window_zoom.h"

#include <algorithm>

namespace gridz::desktop {

float zoomToFit(engine::Size frame, engine::Size screen) {
    const float roomHeight = screen.height - kTitleBarAllowance;
    if (frame.width <= 0 || frame.height <= 0 || screen.width <= 0 || roomHeight <= 0) return 1.0f;
    return std::min({1.0f, screen.width / frame.width, roomHeight / frame.height});
}

}  // namespace gridz::desktop

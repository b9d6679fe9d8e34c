#pragma once
// The zoom for a frame the host makes itself: as large as fits the screen, never above 1.
#include "engine/geometry.h"

namespace gridz::desktop {

// Height kept free for the window's title bar.
inline constexpr float kTitleBarAllowance = 48.0f;

// `screen` is the usable display area; an unknown (empty) screen gives zoom 1.
float zoomToFit(engine::Size frame, engine::Size screen);

}  // namespace gridz::desktop

#pragma once
// Where a new window goes: its size from the frame and the display's usable area (taskbars and
// panels left out), kept wholly on that area. Plain arithmetic, free of SDL.
#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "engine/sdl_backend.h"

namespace engine::sdl {

// Room kept free on every side of a window the backend sizes itself.
inline constexpr int kScreenMargin = 16;
// No window is made smaller than this on either side.
inline constexpr int kMinWindowSide = 120;

// The window manager's frame around the drawing area. While it is unknown (before the window is
// shown, or without a window manager) a title bar of this height is assumed.
inline constexpr int kTitleBarAllowance = 40;
struct Decorations {
    int top = kTitleBarAllowance, left = 0, bottom = 0, right = 0;
};

struct DisplayArea {
    WindowBox usable;         // screen coordinates
    float pixelScale = 1.0f;  // drawing-area pixels per screen unit (2 on a high-DPI display)
};

// The window for a frame shown at `zoom` drawing-area pixels per frame pixel (infinity: as large
// as fits): shrunk uniformly until it, its frame and the margins fit the usable area, and centred
// there.
WindowBox fitWindow(Size frame, float zoom, const DisplayArea& display,
                    const std::optional<Decorations>& frameAround = std::nullopt);

// Whether the box lies wholly on the usable area.
bool liesOn(const WindowBox& box, const WindowBox& usable);

// The remembered box when it lies wholly on one of the displays, else the fit on the first.
WindowBox placeWindow(Size frame, float zoom, const std::vector<DisplayArea>& displays,
                      const std::optional<WindowBox>& remembered);

}  // namespace engine::sdl

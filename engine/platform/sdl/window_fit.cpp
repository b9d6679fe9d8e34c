/*
 * Window placement happens in two passes. Before the window exists, placeWindow returns a
 * remembered box that still fits a display, or else falls to fitWindow. Once shown, Window::open
 * calls fitWindow again with the real pixel scale and decorations. Nothing is stored between
 * calls.
 */
#include "window_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/stage.h"

namespace engine::sdl {

WindowBox fitWindow(Size frame, float zoom, const DisplayArea& display, const std::optional<Decorations>& known) {
    const WindowBox& area = display.usable;
    const Decorations around = known.value_or(Decorations{});
    const float scale = display.pixelScale > 0 ? display.pixelScale : 1.0f;
    const int aroundWidth = around.left + around.right, aroundHeight = around.top + around.bottom;
    const float roomWidth = static_cast<float>(area.width - 2 * kScreenMargin - aroundWidth);
    const float roomHeight = static_cast<float>(area.height - 2 * kScreenMargin - aroundHeight);
    // The negated tests also catch NaN, which would otherwise reach the divisions below.
    if (!(frame.width > 0) || !(frame.height > 0)) frame = Stage::get().game().designSize;
    // Screen units per frame pixel: the zoom asked for, at most what the room allows.
    float fit = zoom / scale;
    // With infinite zoom the room alone decides: a 1280x720 frame in 1888x968 of room gets
    // min(1.475, 1.344), so 1720x968.
    if (roomWidth > 0 && roomHeight > 0) fit = std::min({fit, roomWidth / frame.width, roomHeight / frame.height});
    if (!std::isfinite(fit) || !(fit > 0)) fit = 1.0f;  // no usable area known: the frame as it is
    // Rounded down, so the window never outgrows the room; the small allowance absorbs float error.
    auto side = [fit](float pixels) { return std::max(kMinWindowSide, static_cast<int>(std::floor(pixels * fit + 0.01f))); };
    const int width = side(frame.width), height = side(frame.height);
    // The position is the outer frame's corner, while the size is the drawing area's;
    // Window::place adds the left and top borders. A window larger than the area would centre at a
    // negative offset, so it is held to the area's top left.
    const int frameX = std::max(area.x, area.x + (area.width - width - aroundWidth) / 2);
    const int frameY = std::max(area.y, area.y + (area.height - height - aroundHeight) / 2);
    return {frameX, frameY, width, height};
}

// Touching edges count as inside; a box under the minimum side is refused.
bool liesOn(const WindowBox& box, const WindowBox& usable) {
    return box.width >= kMinWindowSide && box.height >= kMinWindowSide && box.x >= usable.x &&
           box.y >= usable.y && box.x + box.width <= usable.x + usable.width &&
           box.y + box.height <= usable.y + usable.height;
}

WindowBox placeWindow(Size frame, float zoom, const std::vector<DisplayArea>& displays,
                      const std::optional<WindowBox>& remembered) {
    if (remembered) {
        for (const DisplayArea& display : displays) {
            if (liesOn(*remembered, display.usable)) return *remembered;
        }
    }
    return fitWindow(frame, zoom, displays.empty() ? DisplayArea{} : displays.front());
}

}  // namespace engine::sdl

#pragma once
// The canvas's laid-out size in CSS pixels: kept between frames until the canvas is resized, or
// measured now.
#include <optional>

namespace engine::web {

struct CssSize {
    double width = 0;
    double height = 0;
};

enum class Measure { Kept, Now };

// Kept: the size as last measured, unless the browser has said since that it changed (it says so
// after its layout, so at most one animation frame late). Now: measured at once, as a touch needs
// it to map a point the browser has just placed. Nothing when the page has no canvas.
std::optional<CssSize> canvasCssSize(Measure measure = Measure::Kept);

}  // namespace engine::web

/*
 * Converts between the design area and the pixels of the frame. Both setters store their input and
 * rerun update, which derives the scale and viewport origin that the conversions read. Frame y
 * grows downwards and design y upwards, so frameToDesign and designToFrame both flip it and undo
 * each other.
 */
#include "engine/view.h"

#include <algorithm>
#include <cmath>

namespace engine {

void View::setFrameSize(float width, float height) {
    frame_ = {width, height};
    update();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    design_ = {width, height};
    policy_ = policy;
    update();
}

// Show-all: one uniform scale that fits the whole design area into the frame, centred.
void View::update() {
    float scale = 1.0f;
    // Until both sizes are positive the scale stays 1, which keeps frameToDesign from dividing by
    // zero.
    if (frame_.width > 0 && frame_.height > 0 && design_.width > 0 && design_.height > 0) {
        // The smaller ratio wins: a 500 by 200 design in a 1000 by 800 frame gives min(2, 4) = 2,
        // a 1000 by 400 viewport and origin (0, 200).
        scale = std::min(frame_.width / design_.width, frame_.height / design_.height);
    }
    scaleX_ = scaleY_ = scale;
    viewportOrigin_ = {(frame_.width - design_.width * scale) * 0.5f,
                       (frame_.height - design_.height * scale) * 0.5f};
}

Size View::getVisibleSize() const { return design_; }

Vec2 View::getVisibleOrigin() const { return {}; }

Rect View::getViewportRect() const {
    return {viewportOrigin_, {design_.width * scaleX_, design_.height * scaleY_}};
}

// A pixel belongs to the viewport when its centre lies inside: [ceil(a - 0.5), ceil(b - 0.5)).
Rect View::getViewportPixels() const {
    const Rect r = getViewportRect();
    // An edge at 10.5 gives pixel 10, one at 10.6 gives 11.
    auto edge = [](float at, float limit) { return std::clamp(std::ceil(at - 0.5f), 0.0f, limit); };
    const float x0 = edge(r.minX(), frame_.width), x1 = edge(r.maxX(), frame_.width);
    const float y0 = edge(r.minY(), frame_.height), y1 = edge(r.maxY(), frame_.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Vec2 View::frameToDesign(Vec2 framePixel) const {
    return {(framePixel.x - viewportOrigin_.x) / scaleX_,
            design_.height - (framePixel.y - viewportOrigin_.y) / scaleY_};
}

Affine View::designToFrame() const {
    return {scaleX_, 0, 0, -scaleY_, viewportOrigin_.x, viewportOrigin_.y + design_.height * scaleY_};
}

}  // namespace engine

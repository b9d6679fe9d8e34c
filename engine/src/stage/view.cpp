#include "engine/view.h"

#include <algorithm>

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
    if (frame_.width > 0 && frame_.height > 0 && design_.width > 0 && design_.height > 0) {
        scale = std::min(frame_.width / design_.width, frame_.height / design_.height);
    }
    scaleX_ = scaleY_ = scale;
    viewportOrigin_ = {(frame_.width - design_.width * scale) * 0.5f,
                       (frame_.height - design_.height * scale) * 0.5f};
}

Size View::getVisibleSize() const { return design_; }

Vec2 View::getVisibleOrigin() const { return {}; }

Vec2 View::frameToDesign(Vec2 framePixel) const {
    return {(framePixel.x - viewportOrigin_.x) / scaleX_,
            design_.height - (framePixel.y - viewportOrigin_.y) / scaleY_};
}

Affine View::designToFrame() const {
    return {scaleX_, 0, 0, -scaleY_, viewportOrigin_.x, viewportOrigin_.y + design_.height * scaleY_};
}

}  // namespace engine

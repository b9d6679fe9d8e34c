#pragma once
// The view: frame size in pixels, zoom for desktop windows, and the design resolution. A backend
// whose surface changes size (a resized window, a rotated phone) sets the new frame size at run
// time; the design size stays, and show-all fits it into the new frame with even bars.
#include <string>

#include "engine/geometry.h"

namespace engine {

enum class ResolutionPolicy {
    ShowAll,  // uniform scale, the whole design area visible, centred
};

class View {
public:
    explicit View(std::string title) : title_(std::move(title)) {}

    const std::string& title() const { return title_; }
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frame_; }
    // Desktop only: the window is the frame size times this factor.
    void setFrameZoomFactor(float zoom) { zoom_ = zoom; }
    float getFrameZoomFactor() const { return zoom_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    // The part of the design area that the frame shows; for show-all, the whole design area.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Where the design area lies in the frame, in pixels (origin top left, y down), and the same
    // rounded to the whole pixels whose centres it covers: renderers draw nothing outside it.
    Rect getViewportRect() const;
    Rect getViewportPixels() const;

    // Frame pixel (origin top left, y down) to design point (origin bottom left, y up).
    Vec2 frameToDesign(Vec2 framePixel) const;
    // Design point to frame pixel, as a transform for the rasterizer.
    Affine designToFrame() const;

private:
    void update();

    std::string title_;
    Size frame_;
    float zoom_ = 1.0f;
    Size design_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    Vec2 viewportOrigin_;  // pixels, top left of the drawn design area
};

}  // namespace engine

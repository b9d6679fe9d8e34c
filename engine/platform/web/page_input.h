#pragma once
// The canvas's touches and mouse as the stage's single touch: the first finger (or the pressed
// mouse) owns the touch until it lifts; other fingers are ignored meanwhile.
#include "engine/backend/single_touch.h"
#include "canvas_css_size.h"

namespace engine {
class Stage;
}

namespace engine::web {

class PageInput {
public:
    explicit PageInput(Stage& stage) : stage_(stage) {}
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

    // Registers the canvas callbacks; this object must stay alive as long as the page.
    void install();
    // Unregisters them: the canvas's touches and mouse reach the game no more.
    void uninstall();
    // The page is being hidden: a touch in progress is cancelled where it last was.
    void cancel();

    void send(const std::optional<TouchStep>& step);
    SingleTouch& touch() { return touch_; }
    // A point in CSS pixels of the canvas to a frame pixel, with the canvas measured now or as
    // `css` measured it.
    Vec2 toFramePixel(double cssX, double cssY) const;
    Vec2 toFramePixel(double cssX, double cssY, CssSize css) const;

private:
    Stage& stage_;
    SingleTouch touch_;
};

}  // namespace engine::web

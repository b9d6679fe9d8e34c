#pragma once
// How a window shows the stage's frames: drawn on the GPU, or rasterized in software and copied.
#include "engine/render.h"
#include "engine/view.h"

namespace engine::sdl {

class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void present(const DrawList& list, const View& view) = 0;
    // Shows the last frame again (the window was uncovered); draws nothing new.
    virtual void represent() = 0;
};

}  // namespace engine::sdl

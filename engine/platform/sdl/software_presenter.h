#pragma once
// Frames drawn by the software rasterizer (exactly what headless runs and golden images show) and
// uploaded, the changed rectangle only, to one streaming texture that SDL's renderer scales to the
// window.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/result.h"
#include "presenter.h"

namespace engine::sdl {

class SoftwarePresenter : public Presenter {
public:
    // Fails when SDL cannot make a renderer for the window.
    static Result<std::unique_ptr<SoftwarePresenter>> open(SDL_Window* window);
    explicit SoftwarePresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SoftwarePresenter() override;
    SoftwarePresenter(const SoftwarePresenter&) = delete;
    SoftwarePresenter& operator=(const SoftwarePresenter&) = delete;

    void present(const DrawList& list, const View& view) override;
    void represent() override;

private:
    // False when there is nothing new to show.
    bool upload(const Framebuffer& frame, PixelRect changed);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    SoftwareRenderer software_;
};

}  // namespace engine::sdl

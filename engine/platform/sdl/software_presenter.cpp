#include "software_presenter.h"

#include "engine/log.h"

namespace engine::sdl {

Result<std::unique_ptr<SoftwarePresenter>> SoftwarePresenter::open(SDL_Window* window) {
    // Linear filtering, so a zoomed-down window stays smooth.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Index -1 and no flags: SDL tries the accelerated renderers first, then its software one.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return fail(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    logDebug("render", std::string("software frames are scaled to the window by SDL's renderer (") +
                           (info.name ? info.name : "unknown") + ")");
    return std::make_unique<SoftwarePresenter>(renderer);
}

SoftwarePresenter::~SoftwarePresenter() {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
}

bool SoftwarePresenter::upload(const Framebuffer& frame, PixelRect changed) {
    if (frame.width <= 0 || frame.height <= 0) return false;
    if (!texture_ || textureWidth_ != frame.width || textureHeight_ != frame.height) {
        changed = {0, 0, frame.width, frame.height};  // a new texture holds nothing yet
        if (texture_) SDL_DestroyTexture(texture_);
        // RGBA32 names the byte order R,G,B,A in memory, which is the frame buffer's layout.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     frame.width, frame.height);
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureWidth_ = frame.width;
        textureHeight_ = frame.height;
    }
    if (changed.empty()) return false;  // the texture shows this frame already
    const SDL_Rect rect{changed.x0, changed.y0, changed.width(), changed.height()};
    const std::uint32_t* first = frame.pixels.data() + static_cast<std::size_t>(rect.y) * frame.width + rect.x;
    return SDL_UpdateTexture(texture_, &rect, first, frame.width * 4) == 0;
}

void SoftwarePresenter::present(const DrawList& list, const View& view) {
    software_.present(list, view);
    if (upload(software_.framebuffer(), software_.damage())) represent();
}

void SoftwarePresenter::represent() {
    if (!texture_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace engine::sdl

#include "surface_presenter.h"

#include "engine/log.h"

namespace engine::sdl {

namespace {

// The frame's layout: bytes R,G,B,A in memory.
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_RGBA32;

// Copies `rect` of the frame into the surface of the same size, converting to its pixel format.
bool copyRect(const Framebuffer& frame, const SDL_Rect& rect, SDL_Surface& surface) {
    const auto* from = frame.pixels.data() + static_cast<std::size_t>(rect.y) * frame.width + rect.x;
    auto* to = static_cast<Uint8*>(surface.pixels) + static_cast<std::size_t>(rect.y) * surface.pitch +
               static_cast<std::size_t>(rect.x) * surface.format->BytesPerPixel;
    return SDL_ConvertPixels(rect.w, rect.h, kFrameFormat, from, frame.width * 4, surface.format->format, to,
                             surface.pitch) == 0;
}

// A surface of another size than the frame (a window in the middle of a resize): the whole frame
// is stretched over it until frames of the window's size arrive.
bool stretchFrame(const Framebuffer& frame, SDL_Surface& surface) {
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame.pixels.data()),
                                                             frame.width, frame.height, 32, frame.width * 4,
                                                             kFrameFormat);
    if (!source) return false;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    const bool done = SDL_BlitScaled(source, nullptr, &surface, nullptr) == 0;
    SDL_FreeSurface(source);
    return done;
}

}  // namespace

Result<std::unique_ptr<SurfacePresenter>> SurfacePresenter::open(SDL_Window* window) {
    // SDL would otherwise back the surface with a texture of its GL renderer, the very cost this
    // presenter avoids; the environment variable of the same name still overrides this.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(window)) return fail(std::string("the window has no surface: ") + SDL_GetError());
    logDebug("render", "software frames go 1:1 into the window surface");
    return std::make_unique<SurfacePresenter>(window);
}

void SurfacePresenter::present(const DrawList& list, const View& view) {
    software_.present(list, view);
    show(software_.damage());
}

void SurfacePresenter::represent() {
    const Framebuffer& frame = software_.framebuffer();
    show({0, 0, frame.width, frame.height});
}

void SurfacePresenter::show(PixelRect changed) {
    const Framebuffer& frame = software_.framebuffer();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || frame.width <= 0 || frame.height <= 0) return;
    const bool fresh = surface->w != shownWidth_ || surface->h != shownHeight_;
    if (fresh) changed = {0, 0, frame.width, frame.height};
    if (changed.empty()) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const SDL_Rect rect{changed.x0, changed.y0, changed.width(), changed.height()};
    const bool sameSize = surface->w == frame.width && surface->h == frame.height;
    const bool drawn = sameSize ? copyRect(frame, rect, *surface) : stretchFrame(frame, *surface);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!drawn) {
        logWarning("render", std::string("cannot copy the frame to the window: ") + SDL_GetError());
        return;
    }
    shownWidth_ = surface->w;
    shownHeight_ = surface->h;
    const int sent = sameSize ? SDL_UpdateWindowSurfaceRects(window_, &rect, 1) : SDL_UpdateWindowSurface(window_);
    if (sent != 0) shownWidth_ = shownHeight_ = 0;  // the next frame sends the whole picture again
}

}  // namespace engine::sdl

#include "sdl_window.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

int scaled(float pixels, float zoom) {
    return std::max(1, static_cast<int>(std::lround(pixels * zoom)));
}

}  // namespace

std::unique_ptr<Window> Window::open(const View& view, std::string& error) {
    // Linear filtering, so a zoomed-down window stays smooth.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    const Size frame = view.getFrameSize();
    const float zoom = view.getFrameZoomFactor();
    SDL_Window* window = SDL_CreateWindow(view.title().c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, scaled(frame.width, zoom),
                                          scaled(frame.height, zoom), SDL_WINDOW_SHOWN);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Index -1 and no flags: SDL tries the accelerated renderers first, then its software one.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::make_unique<Window>(window, renderer);
}

Window::~Window() {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

bool Window::upload(const Framebuffer& frame) {
    if (frame.width <= 0 || frame.height <= 0) return false;
    if (!texture_ || textureWidth_ != frame.width || textureHeight_ != frame.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        // RGBA32 names the byte order R,G,B,A in memory, which is the frame buffer's layout.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     frame.width, frame.height);
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureWidth_ = frame.width;
        textureHeight_ = frame.height;
    }
    return SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(), frame.width * 4) == 0;
}

void Window::present(const DrawList& list, const View& view) {
    software_.present(list, view);
    if (upload(software_.framebuffer())) represent();
}

void Window::represent() {
    if (!texture_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

Vec2 Window::toFramePixel(Vec2 windowPoint, const View& view) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const Size frame = view.getFrameSize();
    if (width <= 0 || height <= 0) return windowPoint;
    return {windowPoint.x * frame.width / static_cast<float>(width),
            windowPoint.y * frame.height / static_cast<float>(height)};
}

Vec2 Window::fingerToFramePixel(float x, float y, const View& view) const {
    const Size frame = view.getFrameSize();
    return {x * frame.width, y * frame.height};
}

}  // namespace engine::sdl

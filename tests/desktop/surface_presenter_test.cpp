#include <gtest/gtest.h>

#include <vector>

#include "engine/view.h"
#include "surface_presenter.h"

namespace engine::sdl {
namespace {

constexpr int kWidth = 120, kHeight = 200;

Quad solid(float x, float y, float width, float height, Color4B colour) {
    Quad quad;
    quad.size = {width, height};
    quad.transform = Affine::translation(x, y);
    quad.color = colour;
    return quad;
}

const Quad kBackground = solid(0, 0, kWidth, kHeight, {20, 30, 60, 255});
const Quad kPieceHere = solid(10, 20, 30, 30, {240, 120, 30, 255});
const Quad kPieceThere = solid(70, 130, 30, 30, {240, 120, 30, 255});
const Quad kHalfSeen = solid(40, 60, 50, 20, {90, 220, 230, 128});  // blended over what is below

// A window on SDL's dummy video driver, whose surface is plain memory: what it holds after each
// frame is read back and compared with the software rasterizer's own frame of the same list.
class SurfacePresenterTest : public testing::Test {
protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("surface test", 0, 0, kWidth, kHeight, 0);
        ASSERT_TRUE(window) << SDL_GetError();
        Result<std::unique_ptr<SurfacePresenter>> opened = SurfacePresenter::open(window);
        ASSERT_TRUE(opened) << opened.error();
        presenter = std::move(*opened);
        view.setFrameSize(kWidth, kHeight);
        view.setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::ShowAll);
    }
    void TearDown() override {
        presenter.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // The window surface's pixels in the frame's format.
    Framebuffer shown() const {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        Framebuffer frame;
        if (!surface) return frame;
        frame.resize(surface->w, surface->h);
        SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, frame.pixels.data(), surface->w * 4);
        return frame;
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<SurfacePresenter> presenter;
    View view{"surface test"};
};

TEST_F(SurfacePresenterTest, EveryFrameShowsExactlyWhatTheRasterizerDrew) {
    // A piece moving (two changed places), a frame that changes nothing, one that blends, one
    // that takes all away: only changed rectangles are copied, and each time the whole window
    // must come out as the reference's whole frame.
    const std::vector<DrawList> frames = {
        {kBackground, kPieceHere},
        {kBackground, kPieceThere},
        {kBackground, kPieceThere},
        {kBackground, kPieceThere, kHalfSeen},
        {kBackground},
    };
    SoftwareRenderer reference;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        presenter->present(frames[i], view);
        reference.present(frames[i], view);
        EXPECT_TRUE(shown().pixels == reference.framebuffer().pixels) << "frame " << i;
    }
    presenter->represent();
    EXPECT_TRUE(shown().pixels == reference.framebuffer().pixels) << "shown again";
}

TEST_F(SurfacePresenterTest, AWindowOfAnotherSizeGetsTheWholeFrameStretchedOverIt) {
    // The window grew before frames of its new size arrive: the new, empty surface must get the
    // whole picture, though the next frame changes nothing.
    const DrawList list = {kBackground, kPieceHere};
    presenter->present(list, view);
    SDL_SetWindowSize(window, kWidth * 2, kHeight * 2);
    presenter->present(list, view);
    SoftwareRenderer reference;
    reference.present(list, view);
    const Framebuffer& frame = reference.framebuffer();
    const Framebuffer window = shown();
    ASSERT_EQ(window.width, kWidth * 2);
    ASSERT_EQ(window.height, kHeight * 2);
    for (const auto& [x, y] : {std::pair{5, 5}, {25, 165}, {85, 55}, {115, 195}})
        EXPECT_EQ(window.at(2 * x, 2 * y), frame.at(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace engine::sdl

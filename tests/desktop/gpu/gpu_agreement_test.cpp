// The GPU renderer against the software reference: the real game's frames (through the simulator
// harness on its virtual clock) drawn by both from the same draw list, at two frame sizes. Runs on
// a GL context of a hidden window (Mesa's software GL under Xvfb in the test run).
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_opengl.h>

#include "engine/gl_backend.h"
#include "engine/sdl_backend.h"
#include "engine/stage.h"
#include "sim/harness.h"

namespace {

using engine::Vec2;
using Entries = std::vector<engine::SettingsStore::Entry>;

constexpr double kTolerance = 0.01;
// A dragged piece rides this far above the finger.
constexpr float kLift = 150.0f;

void set(Entries& out, const std::string& key, int value) {
    out.push_back({key, engine::SettingsStore::Type::Integer, value});
}
void setTray(Entries& out, std::array<int, 3> types) {
    for (int k = 0; k < 3; ++k) set(out, "user_data_bottom_" + std::to_string(k), types[static_cast<std::size_t>(k)]);
}
std::string cellKey(int i, int j) { return "user_data_game_" + std::to_string(i) + "_" + std::to_string(j); }

// The bottom row full but for its last cell, a few cells above, a tray of three.
Entries gameInProgress() {
    Entries out;
    set(out, "usaer_data_last_score", 128);
    set(out, "user_data_best_score", 342);
    setTray(out, {5, 3, 11});
    for (int i = 0; i < 9; ++i) set(out, cellKey(i, 0), i % 7 + 1);
    set(out, cellKey(0, 1), 2);
    set(out, cellKey(5, 1), 9);
    set(out, cellKey(9, 4), 4);
    return out;
}

// A checkerboard: no 3 by 3 square fits, a single cell does; the tray holds both.
Entries oneMoveFromTheEnd() {
    Entries out;
    set(out, "usaer_data_last_score", 57);
    set(out, "user_data_best_score", 57);
    setTray(out, {3, 4, 0});
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            if ((i + j) % 2 == 0) set(out, cellKey(i, j), (i * 3 + j) % 11 + 1);
    return out;
}

void dragToCell(sim::SimHarness& game, int trayIndex, int cell) {
    const host::State s = game.state();
    ASSERT_GT(s.tray.size(), static_cast<std::size_t>(trayIndex));
    game.drag(s.tray[static_cast<std::size_t>(trayIndex)].position, s.cells[static_cast<std::size_t>(cell)] - Vec2(0, kLift));
}

struct Screen {
    const char* name;
    int maxDrawCalls;  // the play screens are held to 8; an overlay stacks its panel, digits and
                       // buttons over the game, each texture a batch of its own
    std::function<Entries()> layout;
    std::function<void(sim::SimHarness&)> steps;
    std::function<void(const host::State&)> check;  // that the screen shows what it is named for
};

const Screen kScreens[] = {
    {"fresh game", 8, [] { return Entries{}; }, [](sim::SimHarness& g) { g.wait(1); },
     [](const host::State& s) { EXPECT_EQ(s.tray.size(), 3u); }},
    {"drag with preview", 8, gameInProgress,
     [](sim::SimHarness& g) {
         g.wait(1);
         const host::State s = g.state();
         g.down(s.tray[1].position);
         g.move(s.cells[44] - Vec2(0, kLift));
         g.wait(0.3);
     },
     [](const host::State& s) { EXPECT_FALSE(s.previews.empty()); }},
    {"clear with pop-ups", 8, gameInProgress,
     [](sim::SimHarness& g) {
         g.wait(1);
         dragToCell(g, 1, 90);
         g.wait(1.3);
     },
     [](const host::State& s) { EXPECT_FALSE(s.popups.empty()); }},
    {"pause overlay", 10, gameInProgress,
     [](sim::SimHarness& g) {
         g.wait(1);
         g.tap(*g.state().buttons.pause);
         g.wait(0.5);
     },
     [](const host::State& s) { EXPECT_TRUE(s.pause.shown); }},
    {"game-over overlay", 10, oneMoveFromTheEnd,
     [](sim::SimHarness& g) {
         g.wait(1);
         dragToCell(g, 0, 10);
         g.wait(3.5);
     },
     [](const host::State& s) { EXPECT_TRUE(s.over.shown); }},
};

// Draws `list` with the software reference into `software` and with `gpu`, whose frame is read
// back into `frame`; false when it cannot be read.
bool drawBoth(engine::gl::GpuRenderer& gpu, const engine::DrawList& list, const engine::View& view,
              engine::SoftwareRenderer& software, engine::Framebuffer& frame) {
    software.present(list, view);
    gpu.present(list, view);
    return gpu.readFrame(frame);
}

class GpuAgreement : public testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Result<std::unique_ptr<engine::sdl::OffscreenGpu>> opened = engine::sdl::OffscreenGpu::open();
        if (opened) gpu_ = std::move(*opened);
        else error_ = opened.error();
    }
    static void TearDownTestSuite() { gpu_.reset(); }
    void SetUp() override {
        if (!gpu_) GTEST_FAIL() << "no GL context: " << error_;
    }

    static inline std::unique_ptr<engine::sdl::OffscreenGpu> gpu_;
    static inline std::string error_;
};

TEST_F(GpuAgreement, FramesMatchTheSoftwareReference) {
    for (const auto& [width, height] : {std::pair{750, 1334}, std::pair{1170, 2532}}) {
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(width) + "x" + std::to_string(height));
            sim::GameOptions options;
            options.frameWidth = width;
            options.frameHeight = height;
            options.clock = sim::WallClockReading{1700000000, 123456};
            options.sets = screen.layout();
            engine::Result<std::unique_ptr<sim::SimHarness>> started = sim::SimHarness::start(options);
            ASSERT_TRUE(started) << started.error();
            sim::SimHarness& game = **started;
            screen.steps(game);
            screen.check(game.state());

            const engine::Stage& stage = engine::Stage::get();
            const engine::DrawList list = stage.buildDrawList();
            engine::SoftwareRenderer software;
            engine::gl::GpuRenderer& gpu = gpu_->renderer();
            engine::Framebuffer frame;
            ASSERT_TRUE(drawBoth(gpu, list, *stage.getView(), software, frame));
            const double difference = engine::gl::frameDifference(frame, software.framebuffer());
            EXPECT_LE(difference, kTolerance);
            EXPECT_LE(gpu.lastFrame().drawCalls, screen.maxDrawCalls);
            std::cout << screen.name << " " << width << "x" << height << ": RMSE " << difference << ", "
                      << gpu.lastFrame().drawCalls << " draw calls\n";
        }
    }
}

// True when every pixel of `frame` outside columns [x0, x1) and rows [y0, y1) is black.
bool barsArePlain(const engine::Framebuffer& frame, const engine::Rect& inside) {
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (x >= inside.minX() && x < inside.maxX() && y >= inside.minY() && y < inside.maxY()) continue;
            if (frame.at(x, y) != engine::Color4B{0, 0, 0, 255}) return false;
        }
    }
    return true;
}

// The window resized after the launch: the game laid out for 750x1334 shown in a wider and a
// taller frame, with both overlays parked just off the design area (where a wide frame
// would show them). Both renderers keep the bars plain and agree inside.
TEST_F(GpuAgreement, LetterboxedFramesDrawNothingInTheBars) {
    sim::GameOptions options;
    options.clock = sim::WallClockReading{1700000000, 123456};
    options.sets = gameInProgress();
    engine::Result<std::unique_ptr<sim::SimHarness>> started = sim::SimHarness::start(options);
    ASSERT_TRUE(started) << started.error();
    sim::SimHarness& game = **started;
    game.wait(1);
    engine::View& view = *engine::Stage::get().getView();
    for (const auto& [width, height] : {std::pair{1334, 750}, std::pair{900, 2000}, std::pair{1921, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        view.setFrameSize(static_cast<float>(width), static_cast<float>(height));
        const engine::DrawList list = engine::Stage::get().buildDrawList();
        engine::SoftwareRenderer software;
        engine::Framebuffer frame;
        ASSERT_TRUE(drawBoth(gpu_->renderer(), list, view, software, frame));
        const engine::Rect viewport = view.getViewportPixels();
        EXPECT_TRUE(barsArePlain(software.framebuffer(), viewport));
        EXPECT_TRUE(barsArePlain(frame, viewport));
        EXPECT_LE(engine::gl::frameDifference(frame, software.framebuffer()), kTolerance);
    }
}

// Drawing the same textures again uploads nothing; a texture that went is let go, and one made
// after it (wherever it lands in memory) is uploaded afresh and drawn with its own texels.
TEST_F(GpuAgreement, TexturesAreUploadedOnceAndFollowTheirLifetime) {
    engine::View view("textures");
    view.setFrameSize(8, 8);
    view.setDesignResolutionSize(8, 8, engine::ResolutionPolicy::ShowAll);
    auto texture = [](std::uint8_t red) {
        engine::Image image{2, 2, {}};
        for (int k = 0; k < 4; ++k) image.rgba.insert(image.rgba.end(), {red, 0, 0, 255});
        return std::make_unique<engine::Texture>(image);
    };
    auto quadOf = [](const engine::Texture& t) {
        engine::Quad q;
        q.texture = &t;
        q.source = {0, 0, 2, 2};
        q.size = {8, 8};
        return q;
    };
    engine::gl::GpuRenderer& gpu = gpu_->renderer();
    engine::Framebuffer frame;
    auto first = texture(200);
    gpu.present({quadOf(*first)}, view);
    EXPECT_GE(gpu.lastFrame().uploadedBytes, 16u);
    gpu.present({quadOf(*first)}, view);
    EXPECT_EQ(gpu.lastFrame().uploadedBytes, 0u);
    ASSERT_TRUE(gpu.readFrame(frame));
    EXPECT_EQ(frame.at(4, 4).r, 200);

    first.reset();
    auto second = texture(60);
    gpu.present({quadOf(*second)}, view);
    EXPECT_GE(gpu.lastFrame().uploadedBytes, 16u);
    ASSERT_TRUE(gpu.readFrame(frame));
    EXPECT_EQ(frame.at(4, 4).r, 60);
}

// Texels held outside the texture go to the GPU through their own upload, never copied into the
// texture, and draw as the same texels held by the texture itself do.
TEST_F(GpuAgreement, HeldTexelsAreUploadedWithoutACopyAndDrawAsTheTexturesOwn) {
    using TexImage2D = void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
    const auto texImage2D = reinterpret_cast<TexImage2D>(SDL_GL_GetProcAddress("glTexImage2D"));
    ASSERT_NE(texImage2D, nullptr);
    engine::View view("held texels");
    view.setFrameSize(8, 8);
    view.setDesignResolutionSize(8, 8, engine::ResolutionPolicy::ShowAll);
    const engine::Image image{2, 1, {250, 40, 0, 255, 0, 0, 200, 128}};
    const engine::Texture own(image);
    const std::vector<std::uint32_t> texels(own.texels().begin(), own.texels().end());
    int copies = 0;
    const engine::Texture held(
        2, 1,
        engine::HeldTexels{[&copies](std::span<std::uint32_t>) { ++copies; },
                           [&] { texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data()); }},
        false);
    auto frameOf = [&view](const engine::Texture& t) {
        engine::Quad q;
        q.texture = &t;
        q.source = {0, 0, 2, 1};
        q.size = {8, 8};
        engine::Framebuffer frame;
        gpu_->renderer().present({q}, view);
        EXPECT_TRUE(gpu_->renderer().readFrame(frame));
        return frame;
    };
    const engine::Framebuffer expected = frameOf(own), actual = frameOf(held);
    EXPECT_EQ(copies, 0);
    for (const auto& [x, y] : {std::pair{1, 4}, std::pair{6, 4}}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(actual.at(x, y).r, expected.at(x, y).r);
        EXPECT_EQ(actual.at(x, y).b, expected.at(x, y).b);
        EXPECT_EQ(actual.at(x, y).a, expected.at(x, y).a);
    }
}

// A frame of more quads than one draw call's 16-bit indices reach: three layers of one-pixel
// quads over the whole frame, the second in another texture, so the first batch lies within the
// index buffer's reach, the second crosses its end and the third lies past it. Each layer is
// half transparent over the one below, so a quad drawn twice, left out or out of order shows.
TEST_F(GpuAgreement, FramesOfMoreQuadsThanOneDrawReachesMatchTheSoftwareReference) {
    constexpr int kSide = 100;  // 10000 quads a layer: 30000 in all, past 16384
    engine::View view("many quads");
    view.setFrameSize(kSide, kSide);
    view.setDesignResolutionSize(kSide, kSide, engine::ResolutionPolicy::ShowAll);
    auto texture = [](std::uint8_t red, std::uint8_t green) {
        engine::Image image{2, 2, {}};
        for (int k = 0; k < 4; ++k) image.rgba.insert(image.rgba.end(), {red, green, 40, 255});
        return std::make_unique<engine::Texture>(image);
    };
    const auto warm = texture(230, 90);
    const auto cold = texture(20, 160);
    engine::DrawList list;
    auto layer = [&](const engine::Texture& t, float opacity, std::uint8_t shade) {
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                engine::Quad q;
                q.texture = &t;
                q.source = {0, 0, 2, 2};
                q.size = {1, 1};
                q.transform = engine::Affine::translation(static_cast<float>(x), static_cast<float>(y));
                q.opacity = opacity;
                q.color = {static_cast<std::uint8_t>(255 - (x + y) % 2 * shade), 255, 255, 255};
                list.push_back(q);
            }
        }
    };
    layer(*warm, 1.0f, 0);
    layer(*cold, 0.5f, 120);
    layer(*warm, 0.5f, 60);
    engine::SoftwareRenderer software;
    engine::gl::GpuRenderer& gpu = gpu_->renderer();
    engine::Framebuffer frame;
    ASSERT_TRUE(drawBoth(gpu, list, view, software, frame));
    EXPECT_EQ(gpu.lastFrame().quads, 3 * kSide * kSide);
    EXPECT_EQ(gpu.lastFrame().drawCalls, 3);
    EXPECT_LE(engine::gl::frameDifference(frame, software.framebuffer()), kTolerance);
}

}  // namespace

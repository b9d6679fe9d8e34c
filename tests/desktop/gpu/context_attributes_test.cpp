// The GL context is made with the buffers the game asks for at launch (its context attributes),
// as a real window's would be. Runs on a hidden window's context (Mesa's software GL under Xvfb).
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/sdl_backend.h"
#include "engine/stage.h"
#include "sim/harness.h"

namespace {

int contextValue(SDL_GLattr attribute) {
    int value = -1;
    EXPECT_EQ(SDL_GL_GetAttribute(attribute, &value), 0) << SDL_GetError();
    return value;
}

TEST(GlContextAttributes, TheContextHasTheBuffersTheGameAskedFor) {
    sim::GameOptions options;
    options.clock = sim::WallClockReading{1700000000, 123456};
    engine::Result<std::unique_ptr<sim::SimHarness>> started = sim::SimHarness::start(options);
    ASSERT_TRUE(started) << started.error();
    const engine::ContextAttributes asked = engine::Stage::get().contextAttributes();
    ASSERT_GT(asked.depth, 0);  // the game asks for depth and stencil: the check below means something
    ASSERT_GT(asked.stencil, 0);

    engine::Result<std::unique_ptr<engine::sdl::OffscreenGpu>> gpu = engine::sdl::OffscreenGpu::open();
    ASSERT_TRUE(gpu) << gpu.error();
    const struct {
        const char* name;
        SDL_GLattr attribute;
        int asked;
    } buffers[] = {
        {"red", SDL_GL_RED_SIZE, asked.red},       {"green", SDL_GL_GREEN_SIZE, asked.green},
        {"blue", SDL_GL_BLUE_SIZE, asked.blue},    {"depth", SDL_GL_DEPTH_SIZE, asked.depth},
        {"stencil", SDL_GL_STENCIL_SIZE, asked.stencil},
    };
    for (const auto& buffer : buffers) {
        SCOPED_TRACE(buffer.name);
        EXPECT_GE(contextValue(buffer.attribute), buffer.asked);
    }
}

}  // namespace

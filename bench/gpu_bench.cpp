// The GPU renderer on the busiest play screen: draw calls and bytes uploaded per frame after the
// first, and the time our code spends building (batching, vertices) and submitting (the GL calls)
// a frame, at 750x1334 and 2160x3840. Idle frames on the GPU renderer must draw nothing.
//
// The context: a hidden SDL window's GL context (OpenGL ES 2 on Mesa, llvmpipe, under Xvfb when
// run by scripts/bench.sh), drawing into a framebuffer object of the frame's size. llvmpipe draws
// on the CPU, so its drawing is kept out of the figure: the GPU is waited for after each frame,
// outside the timed part, and the time reported is build plus submit, where submit leaves out the
// time inside the clear and draw calls (llvmpipe bins and shades there; a GPU does that itself).
// That time is reported beside it as drawing_us.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "busy_game.h"
#include "engine/gl_backend.h"
#include "engine/sdl_backend.h"
#include "engine/stage.h"
#include "engine/view.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

engine::Stage& stage() { return engine::Stage::get(); }

std::unique_ptr<engine::sdl::OffscreenGpu> openGpu(benchmark::State& state) {
    engine::Result<std::unique_ptr<engine::sdl::OffscreenGpu>> gpu = engine::sdl::OffscreenGpu::open();
    if (!gpu) {
        state.SkipWithError(("no GL context: " + gpu.error()).c_str());
        return nullptr;
    }
    return std::move(*gpu);
}

// Hands the stage's frames to the offscreen GPU renderer and counts them.
class CountingGpu : public engine::Renderer {
public:
    explicit CountingGpu(engine::gl::GpuRenderer& gpu) : gpu_(gpu) {}
    void present(const engine::DrawList& list, const engine::View& view) override {
        gpu_.present(list, view);
        ++presented;
    }
    int presented = 0;

private:
    engine::gl::GpuRenderer& gpu_;
};

void gpuFrame(benchmark::State& state) {
    const auto gpu = openGpu(state);
    if (!gpu) return;
    const auto game = bench::busiestScreen();
    const engine::DrawList list = stage().buildDrawList();
    engine::View view("bench");
    view.setFrameSize(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
    const engine::Size design = stage().getView()->getDesignResolutionSize();
    view.setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ShowAll);
    engine::gl::GpuRenderer& renderer = gpu->renderer();
    renderer.setTimesDraws(true);
    renderer.present(list, view);  // the first frame uploads the textures
    renderer.finish();
    engine::gl::FrameStats total;
    for (auto _ : state) {
        renderer.present(list, view);
        const engine::gl::FrameStats& frame = renderer.lastFrame();
        state.SetIterationTime(frame.buildSeconds + frame.submitSeconds);
        total.drawCalls = std::max(total.drawCalls, frame.drawCalls);
        total.uploadedBytes += frame.uploadedBytes;
        total.buildSeconds += frame.buildSeconds;
        total.submitSeconds += frame.submitSeconds;
        total.drawingSeconds += frame.drawingSeconds;
        total.streamedBytes = frame.streamedBytes;
        renderer.finish();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = total.drawCalls;
    state.counters["uploaded_bytes_per_frame"] = static_cast<double>(total.uploadedBytes) / n;
    state.counters["streamed_bytes_per_frame"] = static_cast<double>(total.streamedBytes);
    state.counters["build_us"] = total.buildSeconds / n * 1e6;
    state.counters["submit_us"] = total.submitSeconds / n * 1e6;
    state.counters["drawing_us"] = total.drawingSeconds / n * 1e6;
    state.counters["quads"] = renderer.lastFrame().quads;
}

// A game at rest on the GPU renderer: frames presented per idle second, which must be none.
void gpuIdleFrame(benchmark::State& state) {
    const auto gpu = openGpu(state);
    if (!gpu) return;
    bench::BenchGame game(bench::almostFullBoard());
    auto counting = std::make_unique<CountingGpu>(gpu->renderer());
    CountingGpu& presents = *counting;
    stage().setRenderer(std::move(counting));
    game.harness().wait(1.0);
    const int before = presents.presented;
    for (auto _ : state) stage().frame(kFrame);
    const double seconds = static_cast<double>(state.iterations()) * kFrame;
    state.counters["frames_drawn_per_idle_second"] = (presents.presented - before) / seconds;
    stage().setRenderer(nullptr);  // before the context goes
}

// Fixed iterations: the manual time is tiny beside llvmpipe's drawing, which would otherwise run
// for tens of thousands of frames to fill the benchmark's minimum time.
BENCHMARK(gpuFrame)->Args({750, 1334})->Args({2160, 3840})->Unit(benchmark::kMicrosecond)->UseManualTime()
    ->Iterations(60)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(gpuIdleFrame)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

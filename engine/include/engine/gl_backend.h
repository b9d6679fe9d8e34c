#pragma once
// The GPU renderer: the draw list as textured triangles through OpenGL ES 2 (WebGL 1 in the
// browser), quads batched per texture, each texture uploaded once. It blends and samples as the
// software rasterizer does, so both show the same picture. The backend that owns the context
// (SDL's window, the page's canvas) makes it current before creating the renderer and keeps it
// current while the renderer lives. GL stays behind this header.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/render.h"
#include "engine/result.h"

namespace engine::gl {

// What the last presented frame cost; the benchmarks and tests read it.
struct FrameStats {
    int drawCalls = 0;
    int quads = 0;                  // quads drawn: culled and invisible ones are left out
    std::size_t uploadedBytes = 0;  // kept on the GPU: textures on first use, the index buffer
    std::size_t streamedBytes = 0;  // the frame's vertices
    double buildSeconds = 0;        // batching and vertex building
    double submitSeconds = 0;       // the GL calls that hand the frame over, but for the time
                                    // spent inside the clear and draw calls themselves:
    double drawingSeconds = 0;      // that time, which on a CPU-backed driver (llvmpipe,
                                    // SwiftShader) is the driver drawing, a GPU's work elsewhere;
                                    // measured only when asked for (setTimesDraws)
};

// Looks up a GL function by name (SDL_GL_GetProcAddress on the desktop); null when missing.
// The browser build links its functions directly and ignores it.
using ProcLoader = void* (*)(const char* name);

class GpuRenderer : public Renderer {
public:
    struct State;
    explicit GpuRenderer(std::unique_ptr<State> state);
    // Fails when the current context lacks what the renderer needs.
    static Result<std::unique_ptr<GpuRenderer>> create(ProcLoader load);
    // Frees the GPU objects: the context must still be current.
    ~GpuRenderer() override;
    GpuRenderer(const GpuRenderer&) = delete;
    GpuRenderer& operator=(const GpuRenderer&) = delete;

    // Draws the list into the surface (the default framebuffer, or the offscreen one).
    void present(const DrawList& list, const View& view) override;
    // Draws the last frame again, as it was (a window uncovered): no batching, no uploads.
    void redraw();
    // Uploads `texture` now instead of in the first frame that draws it, so a host that starts in
    // pieces can spread the uploads over pieces of their own. The context must be current.
    void prepare(const Texture& texture);

    // The drawing surface in pixels; until set (or set to 0 x 0) it is the view's frame size.
    // The frame is scaled to fill it, so a zoomed window is drawn at its own resolution.
    void setSurfaceSize(int width, int height);
    // Draw into a framebuffer object of the surface's size instead of the default framebuffer:
    // for tests and benchmarks on a context whose window is hidden.
    void setOffscreen(bool offscreen);
    // Times every clear and draw call for FrameStats::drawingSeconds (benchmarks); off by default,
    // since each clock read costs a call into the browser on the page.
    void setTimesDraws(bool timed);

    // The pixels last drawn, in the software frame's format (top row first). Read before the
    // surface is swapped. False when nothing was drawn yet or GL refused.
    bool readFrame(Framebuffer& out) const;
    const FrameStats& lastFrame() const;
    // Waits until the GPU has drawn everything submitted (benchmarks keep its work out of ours).
    void finish() const;
    // The context's GL version and renderer strings, for the log line that says what runs.
    std::string description() const;

private:
    std::unique_ptr<State> state_;
};

// How far apart two frames are: the root mean square of the colour channels' differences, 0 (same)
// to 1; 1 when their sizes differ. Alpha is left out: both renderers draw opaque frames.
double frameDifference(const Framebuffer& a, const Framebuffer& b);

}  // namespace engine::gl

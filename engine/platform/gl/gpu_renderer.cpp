#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/gl_backend.h"
#include "engine/view.h"
#include "gl_api.h"
#include "quad_batcher.h"
#include "quad_program.h"
#include "texture_uploads.h"

namespace engine::gl {

namespace {

// Indices are 16-bit (all WebGL 1 guarantees), so one draw call covers at most this many quads.
constexpr int kMaxQuadsPerDraw = 65536 / 4;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A batch as it was submitted, so the same frame can be drawn again.
struct SubmittedBatch {
    GpuTexture texture;
    int firstQuad = 0;
    int quadCount = 0;
};

}  // namespace

struct GpuRenderer::State {
    Api gl;
    QuadProgram program;
    std::unique_ptr<TextureUploads> textures;
    QuadBatcher batcher;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    int indexQuads = 0;  // quads the index buffer covers
    GLuint framebuffer = 0, colourTexture = 0;  // offscreen surface, when asked for
    int offscreenWidth = 0, offscreenHeight = 0;
    bool offscreen = false;
    bool timesDraws = false;
    int surfaceWidth = 0, surfaceHeight = 0;  // as set; 0: the view's frame
    int drawnWidth = 0, drawnHeight = 0;      // the last frame's surface
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;  // the view's viewport on it (y down)
    std::vector<SubmittedBatch> submitted;
    GpuTexture uvSize{0, 0, 0};  // the texture size texelToUv was last set for (the program keeps it)
    FrameStats stats;

    ~State();
    void ensureIndices(int quads);
    bool bindSurface(int width, int height);
    void drawSubmitted();
    void submit();
    // Runs one clear or draw call, adding its time to the frame's drawing time when asked to.
    template <typename Call>
    void drawing(Call call) {
        if (!timesDraws) return call();
        const auto start = std::chrono::steady_clock::now();
        call();
        stats.drawingSeconds += secondsSince(start);
    }
};

GpuRenderer::State::~State() {
    textures.reset();
    if (vertexBuffer) gl.DeleteBuffers(1, &vertexBuffer);
    if (indexBuffer) gl.DeleteBuffers(1, &indexBuffer);
    if (framebuffer) gl.DeleteFramebuffers(1, &framebuffer);
    if (colourTexture) gl.DeleteTextures(1, &colourTexture);
    if (program.program) gl.DeleteProgram(program.program);
}

// Two triangles per quad over its four corners; grown (never shrunk) to the furthest quad a draw
// reaches from the first vertex pointers.
void GpuRenderer::State::ensureIndices(int quads) {
    quads = std::min(quads, kMaxQuadsPerDraw);
    if (quads <= indexQuads) return;
    const int capacity = std::min(kMaxQuadsPerDraw, std::max(quads, 1024));
    std::vector<GLushort> indices;
    indices.reserve(static_cast<std::size_t>(capacity) * 6);
    for (int q = 0; q < capacity; ++q) {
        const auto v = static_cast<GLushort>(q * 4);
        for (GLushort k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(v + k));
    }
    const auto bytes = static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort));
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, indices.data(), GL_STATIC_DRAW);
    stats.uploadedBytes += static_cast<std::size_t>(bytes);
    indexQuads = capacity;
}

// The default framebuffer, or the offscreen one (made or resized here).
bool GpuRenderer::State::bindSurface(int width, int height) {
    if (!offscreen) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        return true;
    }
    if (!framebuffer) gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (offscreenWidth != width || offscreenHeight != height) {
        if (!colourTexture) gl.GenTextures(1, &colourTexture);
        gl.BindTexture(GL_TEXTURE_2D, colourTexture);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture, 0);
        offscreenWidth = width;
        offscreenHeight = height;
    }
    return gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Clears the whole surface to the software frame's black and draws the submitted batches,
// clipped to the view's viewport: the bars around it stay plain.
void GpuRenderer::State::drawSubmitted() {
    const int w = drawnWidth, h = drawnHeight;
    if (w <= 0 || h <= 0 || !bindSurface(w, h)) return;
    gl.Viewport(0, 0, w, h);
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(0, 0, w, h);
    gl.ClearColor(0, 0, 0, 1);
    drawing([&] { gl.Clear(GL_COLOR_BUFFER_BIT); });
    gl.Scissor(clipX0, h - clipY1, std::max(0, clipX1 - clipX0), std::max(0, clipY1 - clipY0));  // GL's y is up
    if (submitted.empty()) return;
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied "over", as the software path
    gl.UseProgram(program.program);
    // Pixels (y down) to clip space (y up).
    gl.Uniform4f(program.toClip, 2.0f / static_cast<float>(w), -2.0f / static_cast<float>(h), -1.0f, 1.0f);
    gl.Uniform1i(program.texture, 0);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    for (GLuint slot = 0; slot < kAttributeCount; ++slot) gl.EnableVertexAttribArray(slot);
    // The index buffer holds quads 0 to kMaxQuadsPerDraw - 1 from one set of vertex pointers; a
    // draw that ends past them points the vertices at its own first quad and starts at index 0.
    int pointedQuad = -1;
    auto pointAt = [&](int quad) {
        if (quad == pointedQuad) return;
        pointedQuad = quad;
        const std::size_t base = static_cast<std::size_t>(quad) * 4 * sizeof(Vertex);
        auto at = [base](std::size_t field) { return reinterpret_cast<const void*>(base + field); };
        gl.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
        gl.VertexAttribPointer(kTexel, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
        gl.VertexAttribPointer(kBox, 4, GL_UNSIGNED_SHORT, GL_FALSE, stride, at(offsetof(Vertex, box)));
        gl.VertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, colour)));
        gl.VertexAttribPointer(kFlags, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, flags)));
    };
    for (const SubmittedBatch& batch : submitted) {
        gl.BindTexture(GL_TEXTURE_2D, batch.texture.name);
        if (batch.texture.width != uvSize.width || batch.texture.height != uvSize.height) {
            gl.Uniform2f(program.texelToUv, 1.0f / static_cast<float>(batch.texture.width),
                         1.0f / static_cast<float>(batch.texture.height));
            uvSize = batch.texture;
        }
        for (int first = 0; first < batch.quadCount; first += kMaxQuadsPerDraw) {
            const int count = std::min(kMaxQuadsPerDraw, batch.quadCount - first);
            const int quad = batch.firstQuad + first;
            pointAt(quad + count <= kMaxQuadsPerDraw ? 0 : quad);
            const auto firstIndex = static_cast<std::size_t>(quad - pointedQuad) * 6 * sizeof(GLushort);
            drawing([&] {
                gl.DrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(firstIndex));
            });
            ++stats.drawCalls;
        }
    }
}

// Uploads what the batches need (vertices, indices, textures on first use), then draws.
void GpuRenderer::State::submit() {
    const std::vector<Vertex>& vertices = batcher.vertices();
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex));
    gl.BufferData(GL_ARRAY_BUFFER, bytes, vertices.empty() ? nullptr : vertices.data(), GL_STREAM_DRAW);
    stats.streamedBytes = static_cast<std::size_t>(bytes);
    submitted.clear();
    for (const Batch& batch : batcher.batches()) {
        ensureIndices(batch.firstQuad + batch.quadCount);
        const GpuTexture texture = textures->copyOf(batch.texture, stats.uploadedBytes);
        if (texture.name) submitted.push_back({texture, batch.firstQuad, batch.quadCount});
    }
    stats.quads = batcher.quadCount();
    drawSubmitted();
}

GpuRenderer::GpuRenderer(std::unique_ptr<State> state) : state_(std::move(state)) {}

GpuRenderer::~GpuRenderer() = default;

Result<std::unique_ptr<GpuRenderer>> GpuRenderer::create(ProcLoader load) {
    auto state = std::make_unique<State>();
    if (Result<void> loaded = loadApi(state->gl, load); !loaded) return fail(loaded.error());
    Result<QuadProgram> program = buildQuadProgram(state->gl);
    if (!program) return fail(program.error());
    state->program = *program;
    state->textures = std::make_unique<TextureUploads>(state->gl);
    state->gl.GenBuffers(1, &state->vertexBuffer);
    state->gl.GenBuffers(1, &state->indexBuffer);
    return std::make_unique<GpuRenderer>(std::move(state));
}

void GpuRenderer::present(const DrawList& list, const View& view) {
    State& s = *state_;
    const auto start = std::chrono::steady_clock::now();
    s.stats = {};
    const Size frame = view.getFrameSize();
    const int w = s.surfaceWidth > 0 ? s.surfaceWidth : static_cast<int>(std::lround(frame.width));
    const int h = s.surfaceHeight > 0 ? s.surfaceHeight : static_cast<int>(std::lround(frame.height));
    s.drawnWidth = std::max(w, 0);
    s.drawnHeight = std::max(h, 0);
    // The frame stretched over the surface: the identity when the surface is the frame.
    const float sx = frame.width > 0 ? static_cast<float>(w) / frame.width : 1.0f;
    const float sy = frame.height > 0 ? static_cast<float>(h) / frame.height : 1.0f;
    const Rect viewport = view.getViewportPixels();
    s.clipX0 = static_cast<int>(std::lround(viewport.minX() * sx));
    s.clipX1 = static_cast<int>(std::lround(viewport.maxX() * sx));
    s.clipY0 = static_cast<int>(std::lround(viewport.minY() * sy));
    s.clipY1 = static_cast<int>(std::lround(viewport.maxY() * sy));
    s.batcher.build(list, Affine::scaling(sx, sy) * view.designToFrame(), s.drawnWidth, s.drawnHeight);
    s.stats.buildSeconds = secondsSince(start);
    const auto submitStart = std::chrono::steady_clock::now();
    s.textures->sweep();
    s.submit();
    s.stats.submitSeconds = secondsSince(submitStart) - s.stats.drawingSeconds;
}

void GpuRenderer::prepare(const Texture& texture) {
    std::size_t uploaded = 0;
    state_->textures->copyOf(&texture, uploaded);
}

void GpuRenderer::redraw() {
    const FrameStats kept = state_->stats;
    state_->drawSubmitted();
    state_->stats = kept;
}

void GpuRenderer::setSurfaceSize(int width, int height) {
    state_->surfaceWidth = std::max(width, 0);
    state_->surfaceHeight = std::max(height, 0);
}

void GpuRenderer::setOffscreen(bool offscreen) { state_->offscreen = offscreen; }

void GpuRenderer::setTimesDraws(bool timed) { state_->timesDraws = timed; }

bool GpuRenderer::readFrame(Framebuffer& out) const {
    const State& s = *state_;
    const int w = s.drawnWidth, h = s.drawnHeight;
    if (w <= 0 || h <= 0) return false;
    s.gl.BindFramebuffer(GL_FRAMEBUFFER, s.offscreen ? s.framebuffer : 0);
    out.resize(w, h);
    while (s.gl.GetError() != GL_NO_ERROR) {
    }
    s.gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    s.gl.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    if (s.gl.GetError() != GL_NO_ERROR) return false;
    // GL's rows run bottom up; the frame's top down.
    const auto rowBytes = static_cast<std::size_t>(w) * sizeof(std::uint32_t);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(w));
    for (int y = 0; y < h / 2; ++y) {
        std::uint32_t* top = out.pixels.data() + static_cast<std::size_t>(y) * w;
        std::uint32_t* bottom = out.pixels.data() + static_cast<std::size_t>(h - 1 - y) * w;
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    return true;
}

const FrameStats& GpuRenderer::lastFrame() const { return state_->stats; }

void GpuRenderer::finish() const { state_->gl.Finish(); }

std::string GpuRenderer::description() const {
    auto text = [this](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(state_->gl.GetString(name));
        return std::string(value ? value : "unknown");
    };
    return text(GL_VERSION) + ", " + text(GL_RENDERER);
}

}  // namespace engine::gl

#pragma once
// The draw list a frame's visit produces, and the software rasterizer that turns it into pixels.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Texture;
class View;

// One textured (or, with no texture, solid-coloured) quad.
// The quad covers the local rectangle (0,0)-(size.width,size.height); `transform` maps it to design
// points. `source` is the texel rectangle in the texture (origin top left, pixels); when `rotated`
// the texels are stored turned 90 degrees clockwise in the atlas.
struct Quad {
    const Texture* texture = nullptr;
    Rect source;
    bool rotated = false;
    Size size;
    Affine transform;
    float opacity = 1.0f;    // 0..1, already multiplied down the tree
    Color4B color;           // tint for textured quads, fill colour for solid ones

    constexpr bool operator==(const Quad&) const = default;
};

using DrawList = std::vector<Quad>;

// RGBA8 pixels, top row first, straight (not premultiplied) alpha in memory order R,G,B,A.
struct Framebuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    void resize(int w, int h);
    void clear(Color4B colour);
    Color4B at(int x, int y) const;
};

// Frame pixels [x0, x1) x [y0, y1), origin top left.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    constexpr bool empty() const { return x0 >= x1 || y0 >= y1; }
    constexpr int width() const { return empty() ? 0 : x1 - x0; }
    constexpr int height() const { return empty() ? 0 : y1 - y0; }
    constexpr bool operator==(const PixelRect&) const = default;
};

// Draws the list in order into `target` with alpha blending; scaled or rotated quads are sampled
// bilinearly. `designToPixel` maps design points (y up) to pixel coordinates (y down).
void rasterize(const DrawList& list, const Affine& designToPixel, Framebuffer& target);

bool writePng(const Framebuffer& frame, const std::filesystem::path& file);

// Which renderer a host asks for. The GPU falls back to software where no context can be had.
enum class RendererChoice { Gpu, Software };

// Backends present a frame's draw list. The stage calls present only when something changed.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void present(const DrawList& list, const View& view) = 0;
};

// The reference renderer: rasterizes into an in-memory frame of the view's frame size. Between
// frames it keeps the last draw list, to redraw only the pixels a new list changes, and copies of
// the textures it drew at a steady scale, resampled to that scale once so they are drawn 1:1.
// Both refer to textures by address: a texture must stay alive while this renderer may draw it
// again (the stage's texture cache keeps them until the stage, renderer included, is reset).
class SoftwareRenderer : public Renderer {
public:
    SoftwareRenderer();
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    void present(const DrawList& list, const View& view) override;
    const Framebuffer& framebuffer() const { return frame_; }
    // The pixels the last present redrew (empty when the new list changed none): a presenter needs
    // to upload only these.
    PixelRect damage() const { return damage_; }
    // The next present redraws the whole frame.
    void redrawAll();

private:
    struct Memory;

    Framebuffer frame_;
    PixelRect damage_;
    std::unique_ptr<Memory> memory_;
};

}  // namespace engine

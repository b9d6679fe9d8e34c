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

// The reference renderer: rasterizes into an in-memory frame of the view's frame size.
class SoftwareRenderer : public Renderer {
public:
    void present(const DrawList& list, const View& view) override;
    const Framebuffer& framebuffer() const { return frame_; }

private:
    Framebuffer frame_;
};

}  // namespace engine

#pragma once
// Turns a draw list into vertices grouped by texture, so a frame is a handful of draw calls. A
// quad may join an earlier group of its texture only when it overlaps nothing drawn between, so
// the picture is the one drawing in list order gives.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render.h"
#include "engine/backend/quad_geometry.h"

namespace engine::gl {

// One corner of a quad, as the shader reads it (32 bytes).
struct Vertex {
    float x = 0, y = 0;                    // surface pixels, y down
    float u = 0, v = 0;                    // texels, y down
    std::array<std::uint16_t, 4> box{};    // texels the quad may read: x0, y0, x1, y1 (half-open)
    std::array<std::uint8_t, 4> colour{};  // premultiplied tint times opacity
    std::array<std::uint8_t, 4> flags{};   // 255 where: texel x snapped, texel y snapped, solid
};
static_assert(sizeof(Vertex) == 32, "the shader's attribute layout assumes 32-byte vertices");

// A run of quads (four vertices each) drawn with one texture; solid quads go with any texture.
struct Batch {
    const Texture* texture = nullptr;  // nullptr: only solid quads
    int firstQuad = 0;
    int quadCount = 0;
};

class QuadBatcher {
public:
    // `designToPixel` maps design points to surface pixels of a `width` x `height` surface.
    void build(const DrawList& list, const Affine& designToPixel, int width, int height);
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    int quadCount() const { return static_cast<int>(vertices_.size() / 4); }

private:
    struct Group {
        const Texture* texture = nullptr;
        raster::PixelBox bounds;
        std::vector<int> quads;  // indices into corners_
        std::vector<raster::PixelBox> boxes;
    };
    int groupFor(const Texture* texture, const raster::PixelBox& box);
    bool overlaps(const Group& group, const raster::PixelBox& box) const;
    void emit();

    std::vector<std::array<Vertex, 4>> corners_;
    std::vector<Group> groups_;  // the first groupCount_ are in use; the rest keep their capacity
    int groupCount_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace engine::gl

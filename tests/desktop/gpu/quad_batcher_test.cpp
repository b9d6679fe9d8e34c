// How the GPU renderer groups a draw list into batches: fewer batches where quads do not overlap,
// never a change of what covers what, nothing for quads that draw nothing.
#include "quad_batcher.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets.h"

namespace engine::gl {
namespace {

std::unique_ptr<Texture> solidTexture() {
    Image image{4, 4, std::vector<std::uint8_t>(64, 255)};
    return std::make_unique<Texture>(image);
}

// A quad of `texture` (or a solid one) covering the pixel rectangle at (x, y), w by h.
Quad quadAt(const Texture* texture, float x, float y, float w = 10, float h = 10) {
    Quad q;
    q.texture = texture;
    q.source = {0, 0, 4, 4};
    q.size = {w, h};
    q.transform = Affine::translation(x, y);
    return q;
}

TEST(QuadBatcher, GroupsByTextureOnlyWhereNothingBetweenOverlaps) {
    const auto a = solidTexture(), b = solidTexture();
    const struct {
        const char* name;
        DrawList list;
        std::vector<std::pair<const Texture*, int>> batches;  // texture and quad count, in order
    } cases[] = {
        {"apart: the later A joins the first", {quadAt(a.get(), 0, 0), quadAt(b.get(), 20, 0), quadAt(a.get(), 40, 0)},
         {{a.get(), 2}, {b.get(), 1}}},
        {"over B: the later A stays after it",
         {quadAt(a.get(), 0, 0), quadAt(b.get(), 20, 0), quadAt(a.get(), 25, 0)},
         {{a.get(), 1}, {b.get(), 1}, {a.get(), 1}}},
        {"solid quads go with the batch before them",
         {quadAt(nullptr, 0, 0), quadAt(a.get(), 5, 5), quadAt(nullptr, 5, 5), quadAt(b.get(), 50, 0)},
         {{a.get(), 3}, {b.get(), 1}}},
        {"touching edges do not overlap", {quadAt(a.get(), 0, 0), quadAt(b.get(), 10, 0), quadAt(a.get(), 20, 0)},
         {{a.get(), 2}, {b.get(), 1}}},
    };
    QuadBatcher batcher;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        batcher.build(c.list, Affine{}, 100, 100);
        ASSERT_EQ(batcher.batches().size(), c.batches.size());
        for (std::size_t k = 0; k < c.batches.size(); ++k) {
            EXPECT_EQ(batcher.batches()[k].texture, c.batches[k].first);
            EXPECT_EQ(batcher.batches()[k].quadCount, c.batches[k].second);
        }
        EXPECT_EQ(batcher.vertices().size(), batcher.quadCount() * 4u);
    }
}

TEST(QuadBatcher, LeavesOutQuadsThatDrawNothing) {
    const auto a = solidTexture();
    Quad faded = quadAt(a.get(), 0, 0);
    faded.opacity = 0;
    Quad empty = quadAt(a.get(), 0, 0, 0, 10);
    Quad noTexels = quadAt(a.get(), 0, 0);
    noTexels.source = {8, 8, 4, 4};  // beyond the texture
    Quad broken = quadAt(a.get(), 0, 0);
    broken.transform.tx = std::numeric_limits<float>::infinity();
    QuadBatcher batcher;
    batcher.build({faded, empty, noTexels, broken, quadAt(a.get(), 100, 0), quadAt(a.get(), -10, 0),
                   quadAt(a.get(), 5, 200)},
                  Affine{}, 100, 100);
    EXPECT_EQ(batcher.quadCount(), 0);
    EXPECT_TRUE(batcher.batches().empty());
}

// Vertex colours are premultiplied like the software path's paint; unit-scale axes are snapped to
// the nearest texel and scaled ones are not.
TEST(QuadBatcher, ColoursAndSnapping) {
    const auto a = solidTexture();
    Quad tinted = quadAt(a.get(), 0, 0, 4, 4);
    tinted.color = {255, 0, 128, 255};
    tinted.opacity = 0.5f;
    Quad stretched = quadAt(a.get(), 20, 0, 8, 4);
    QuadBatcher batcher;
    batcher.build({tinted, stretched}, Affine{}, 100, 100);
    ASSERT_EQ(batcher.quadCount(), 2);
    const Vertex& t = batcher.vertices()[0];
    EXPECT_EQ(t.colour, (std::array<std::uint8_t, 4>{128, 0, 64, 128}));
    EXPECT_EQ(t.flags, (std::array<std::uint8_t, 4>{255, 255, 0, 0}));
    EXPECT_EQ(batcher.vertices()[4].flags, (std::array<std::uint8_t, 4>{0, 255, 0, 0}));
}

}  // namespace
}  // namespace engine::gl

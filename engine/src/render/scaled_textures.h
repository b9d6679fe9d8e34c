#pragma once
// Textures drawn at a steady scale, resampled to it once. A quad along the pixel axes whose texels,
// size and pixel scale were drawn before, earlier in the frame or in the last one, is drawn 1:1 from
// a copy of its texels resampled to its pixel size, instead of being sampled bilinearly per pixel.
// A scale that changes on every frame (an animation) never repeats, so it keeps the per-pixel path.
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "engine/assets.h"
#include "engine/backend/paint.h"
#include "engine/backend/quad_geometry.h"

namespace engine::raster {

class ScaledTextures {
public:
    // Starts a frame drawn through `designToPixel`, with copies of at most `budgetBytes` in all.
    // A new view scale drops every copy.
    void beginFrame(const Affine& designToPixel, std::size_t budgetBytes);
    // Draws the quad's covered `box` from its copy, making the copy when the quad has been seen
    // before; false when the quad does not qualify or has no copy, so the caller samples it.
    bool draw(const Quad& quad, const Affine& localToPixel, const PixelBox& box, const Paint& paint,
              Target& target, Scratch& s);
    // Forgets copies not drawn for a while.
    void endFrame();

    std::size_t copies() const;
    std::size_t bytes() const { return bytes_; }

private:
    struct Key {
        const Texture* texture = nullptr;
        Rect source;
        bool rotated = false;
        Size size;
        float scaleX = 0, scaleY = 0;  // pixels per point
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        std::optional<Texture> copy;
        std::uint64_t lastSeen = 0;
        std::size_t bytes = 0;
    };

    const Texture* copyFor(const Key& key, const Quad& quad, Scratch& s);
    bool makeRoom(std::size_t bytes);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    Affine viewScale_{0, 0, 0, 0, 0, 0};
    std::uint64_t frame_ = 0;
    std::size_t budget_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace engine::raster

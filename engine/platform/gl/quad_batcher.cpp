/*
 * Filters a draw list, sorts the surviving quads into groups that can each be drawn in one call,
 * and flattens those groups into one vertex array. build() computes each quad's four finished
 * corners and its covered pixel box, then groupFor() uses the box to choose a group. Groups hold
 * indices into corners_ rather than vertices, because a later quad may still join an earlier
 * group. Only when the whole list is placed does emit() copy the corners out in group order and
 * record the batches. The anonymous helpers follow the software path's rules, so both paths skip,
 * tint and sample alike.
 */
#include "quad_batcher.h"

#include <algorithm>
#include <cmath>

#include "engine/assets.h"
#include "engine/backend/paint.h"

namespace engine::gl {

namespace {

// Rounds to nearest instead of truncating, so 0.5 becomes 127.5 and then 128. Clamping first keeps
// the cast within 0 to 255.
std::uint8_t byte(float fraction) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 255.0f));
}

// The tint's colour channels carry its alpha and the opacity, as the software path's paint does.
std::array<std::uint8_t, 4> premultipliedColour(const Quad& quad) {
    // A NaN or infinite opacity counts as fully transparent. For opacity 0.5 and tint alpha 128, a
    // is about 0.251, so a red of 200 is stored as 50 and the alpha as 64.
    const float opacity = std::isfinite(quad.opacity) ? std::clamp(quad.opacity, 0.0f, 1.0f) : 0.0f;
    const float a = opacity * static_cast<float>(quad.color.a) / 255.0f;
    auto channel = [a](std::uint8_t c) { return byte(static_cast<float>(c) / 255.0f * a); };
    return {channel(quad.color.r), channel(quad.color.g), channel(quad.color.b), byte(a)};
}

// The sign is ignored so that mirrored sprites, whose slope is -1, count as unscaled too.
bool isUnit(float slope) { return std::fabs(std::fabs(slope) - 1.0f) < 1e-4f; }

// At unit scale the software path takes the nearest texel rather than blending two, so unscaled
// sprites stay sharp; the shader does the same on the axes flagged here.
std::array<bool, 2> snappedAxes(const Quad& quad, const Affine& localToPixel) {
    if (!raster::isAxisAligned(localToPixel)) return {false, false};
    // Maps surface pixels to texels, so its slopes are texels per pixel: 32 texels across 32
    // pixels give 1 and snap, across 64 pixels they give 0.5 and blend. After a quarter turn texel
    // x follows pixel y, which is why the off-diagonal terms are tested there.
    const Affine p = raster::localToTexel(quad) * localToPixel.inverse();
    if (p.a == 0 && p.d == 0) return {isUnit(p.c), isUnit(p.b)};  // turned a quarter
    return {isUnit(p.a), isUnit(p.d)};
}

// Saturates instead of wrapping: 70000 becomes 65535, where a bare cast would give 4464.
std::uint16_t texelIndex(int value) { return static_cast<std::uint16_t>(std::clamp(value, 0, 65535)); }

// Walks the corners round the edge from the local origin. Everything but position and texel
// coordinates is the same at all four, so interpolation leaves the box, colour and flags constant
// across the quad.
std::array<Vertex, 4> cornersOf(const Quad& quad, const Affine& localToPixel) {
    const float w = quad.size.width, h = quad.size.height;
    const Vec2 local[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    Vertex base;
    base.colour = premultipliedColour(quad);
    Affine toTexel;
    if (quad.texture) {
        const raster::TexelBox t = raster::texelBox(quad);
        base.box = {texelIndex(t.x0), texelIndex(t.y0), texelIndex(t.x1), texelIndex(t.y1)};
        const auto snapped = snappedAxes(quad, localToPixel);
        base.flags = {std::uint8_t(snapped[0] ? 255 : 0), std::uint8_t(snapped[1] ? 255 : 0), 0, 0};
        toTexel = raster::localToTexel(quad);
    } else {
        // The third flag makes the shader replace the texel with white, so the quad shows its
        // plain colour whichever texture its batch binds.
        base.flags = {0, 0, 255, 0};
    }
    std::array<Vertex, 4> out;
    for (int k = 0; k < 4; ++k) {
        out[k] = base;
        const Vec2 p = localToPixel.apply(local[k]);
        out[k].x = p.x;
        out[k].y = p.y;
        if (quad.texture) {
            const Vec2 t = toTexel.apply(local[k]);
            out[k].u = t.x;
            out[k].v = t.y;
        }
    }
    return out;
}

// The same quads the software path skips, for the same reasons.
bool drawsNothing(const Quad& quad) {
    // Written as !(x > 0) so that a NaN size is rejected along with zero and negative ones.
    if (!(quad.size.width > 0) || !(quad.size.height > 0) || !raster::makePaint(quad).visible) return true;
    if (!quad.texture) return false;
    return raster::texelBox(quad).empty() || !(quad.source.size.width > 0) || !(quad.source.size.height > 0);
}

// Edges are half-open: boxes spanning 0 to 10 and 10 to 20 only touch, and do not count as
// overlapping.
bool intersect(const raster::PixelBox& a, const raster::PixelBox& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

raster::PixelBox unite(const raster::PixelBox& a, const raster::PixelBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

void QuadBatcher::build(const DrawList& list, const Affine& designToPixel, int width, int height) {
    corners_.clear();
    groupCount_ = 0;
    const raster::Target surface{nullptr, width, height};
    for (const Quad& quad : list) {
        if (drawsNothing(quad)) continue;
        const Affine localToPixel = designToPixel * quad.transform;
        if (!raster::isFinite(localToPixel)) continue;
        const raster::PixelBox box = raster::coveredBox(quad, localToPixel, surface);
        if (box.empty()) continue;  // wholly outside the surface
        Group& group = groups_[static_cast<std::size_t>(groupFor(quad.texture, box))];
        // The index is taken before the corners are pushed at the end of the loop body, so it
        // names the slot they are about to fill.
        group.quads.push_back(static_cast<int>(corners_.size()));
        group.boxes.push_back(box);
        // A reused group still holds the bounds of an earlier build, so its first box replaces
        // them instead of being united with them.
        group.bounds = group.boxes.size() == 1 ? box : unite(group.bounds, box);
        corners_.push_back(cornersOf(quad, localToPixel));
    }
    emit();
}

// The latest group the quad may join without changing what covers what; a new group otherwise.
int QuadBatcher::groupFor(const Texture* texture, const raster::PixelBox& box) {
    // Searches from the newest group back. With A and C on one texture and B between them on
    // another, C joins A's group if it misses B, giving two batches. If C overlaps B, the search
    // stops, since joining A would put C underneath, and a third group starts. A solid quad joins
    // the newest group at once, and a group of solid quads takes on the first texture that
    // arrives.
    for (int g = groupCount_ - 1; g >= 0; --g) {
        Group& group = groups_[static_cast<std::size_t>(g)];
        if (!texture || !group.texture || group.texture == texture) {
            if (!group.texture) group.texture = texture;
            return g;
        }
        if (overlaps(group, box)) break;
    }
    // Grows only when no spare group is left from earlier builds. This may move groups_, so
    // references into it must be taken after groupFor() returns.
    if (groups_.size() <= static_cast<std::size_t>(groupCount_)) groups_.emplace_back();
    Group& fresh = groups_[static_cast<std::size_t>(groupCount_)];
    fresh.texture = texture;
    fresh.quads.clear();
    fresh.boxes.clear();
    return groupCount_++;
}

bool QuadBatcher::overlaps(const Group& group, const raster::PixelBox& box) const {
    // The bounds are a quick rejection only. They can span gaps between quads, so a hit is
    // confirmed against the individual boxes.
    if (!intersect(group.bounds, box)) return false;
    return std::any_of(group.boxes.begin(), group.boxes.end(),
                       [&box](const raster::PixelBox& other) { return intersect(other, box); });
}

void QuadBatcher::emit() {
    vertices_.clear();
    batches_.clear();
    for (int g = 0; g < groupCount_; ++g) {
        const Group& group = groups_[static_cast<std::size_t>(g)];
        // Read before this group's vertices are appended, so the size gives its first quad: groups
        // of 3 and 2 quads yield batches starting at 0 and 3. Within a group, quads keep their
        // list order.
        batches_.push_back({group.texture, static_cast<int>(vertices_.size() / 4), static_cast<int>(group.quads.size())});
        for (int q : group.quads) {
            const auto& corners = corners_[static_cast<std::size_t>(q)];
            vertices_.insert(vertices_.end(), corners.begin(), corners.end());
        }
    }
}

}  // namespace engine::gl

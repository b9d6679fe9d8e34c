#include "damage.h"

#include <algorithm>

#include "engine/backend/paint.h"

namespace engine::raster {

namespace {

// How far ahead a quad is looked for when the lists stop agreeing: far enough to step over a
// piece's cells or a preview shown or hidden between unchanged quads.
constexpr std::size_t kLookAhead = 32;

// The pixels the quad draws on (none for a quad that draws nothing).
PixelBox footprint(const Quad& quad, const Affine& designToPixel, const Target& target) {
    if (!(quad.size.width > 0) || !(quad.size.height > 0) || !makePaint(quad).visible) return {};
    const Affine localToPixel = designToPixel * quad.transform;
    if (!isFinite(localToPixel)) return {};
    return coveredBox(quad, localToPixel, target);
}

// The index of `quad` in list[from, from + kLookAhead), or list.size() when it is not there.
std::size_t findNear(const DrawList& list, std::size_t from, const Quad& quad) {
    const std::size_t end = std::min(list.size(), from + kLookAhead);
    for (std::size_t k = from; k < end; ++k) {
        if (list[k] == quad) return k;
    }
    return list.size();
}

}  // namespace

PixelBox changedArea(const DrawList& before, const DrawList& after, const Affine& designToPixel,
                     const Target& target) {
    PixelBox area;
    auto add = [&](const Quad& quad) { area = unite(area, footprint(quad, designToPixel, target)); };
    std::size_t i = 0, j = 0;
    while (i < before.size() && j < after.size()) {
        if (before[i] == after[j]) {
            ++i, ++j;
            continue;
        }
        const std::size_t inBefore = findNear(before, i + 1, after[j]);
        const std::size_t inAfter = findNear(after, j + 1, before[i]);
        const bool removed = inBefore < before.size();
        const bool inserted = inAfter < after.size();
        if (removed && (!inserted || inBefore - i <= inAfter - j)) {
            while (i < inBefore) add(before[i++]);
        } else if (inserted) {
            while (j < inAfter) add(after[j++]);
        } else {
            add(before[i++]);
            add(after[j++]);
        }
    }
    while (i < before.size()) add(before[i++]);
    while (j < after.size()) add(after[j++]);
    return area;
}

}  // namespace engine::raster

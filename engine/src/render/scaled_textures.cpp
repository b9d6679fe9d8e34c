#include "scaled_textures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "draw_quads.h"

namespace engine::raster {

namespace {

// Copies not drawn in this many frames are dropped.
constexpr std::uint64_t kKeepFrames = 60;

// Drawn 1:1 already: the direct path copies its texel rows as they are.
bool unitScale(const Quad& quad, float scaleX, float scaleY) {
    return !quad.rotated && std::fabs(quad.source.size.width / (quad.size.width * scaleX) - 1.0f) < 1e-4f &&
           std::fabs(quad.source.size.height / (quad.size.height * scaleY) - 1.0f) < 1e-4f;
}

// The first pixel whose centre is at or beyond `edge`; also the number of pixel centres in [0, edge).
int firstCentre(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

bool finite(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

// Equal keys must hash alike: 0 and -0 compare equal but differ in their bits.
std::size_t bitsOf(float f) {
    std::uint32_t bits = 0;
    if (f != 0.0f) std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

}  // namespace

std::size_t ScaledTextures::KeyHash::operator()(const Key& key) const {
    std::size_t h = std::hash<const void*>{}(key.texture);
    for (const float f : {key.source.origin.x, key.source.origin.y, key.source.size.width, key.source.size.height,
                          key.size.width, key.size.height, key.scaleX, key.scaleY}) {
        h = h * 1000003u ^ bitsOf(f);
    }
    return h ^ static_cast<std::size_t>(key.rotated);
}

void ScaledTextures::beginFrame(const Affine& designToPixel, std::size_t budgetBytes) {
    const Affine scale{designToPixel.a, designToPixel.b, designToPixel.c, designToPixel.d, 0, 0};
    if (!(scale == viewScale_)) {
        entries_.clear();
        bytes_ = 0;
        viewScale_ = scale;
    }
    budget_ = budgetBytes;
    ++frame_;
}

bool ScaledTextures::draw(const Quad& quad, const Affine& m, const PixelBox& box, const Paint& paint,
                          Target& target, Scratch& s) {
    // Upright quads only (y flips from points to pixels); a mirrored or turned one is sampled.
    if (!(m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0) || !finite(quad.source)) return false;
    const Key key{quad.texture, quad.source, quad.rotated, quad.size, m.a, -m.d};
    if (unitScale(quad, key.scaleX, key.scaleY)) return false;
    const float width = quad.size.width * key.scaleX, height = quad.size.height * key.scaleY;
    if (!(width <= kMaxImageSide && height <= kMaxImageSide)) return false;
    const Texture* copy = copyFor(key, quad, s);
    if (!copy) return false;
    // The copy's first texel lands on the quad's first covered pixel, wherever the quad sits.
    const float left = m.tx, top = m.ty + m.d * quad.size.height;
    const Affine pixelToTexel =
        Affine::translation(-static_cast<float>(firstCentre(left)), -static_cast<float>(firstCentre(top)));
    Quad flat = quad;
    flat.texture = copy;
    flat.rotated = false;
    drawAxisAlignedTextured(flat, pixelToTexel, box, {0, 0, copy->width(), copy->height()}, paint, target, s);
    return true;
}

// The quad sampled per pixel once, at its pixel size, into a transparent frame of that size.
const Texture* ScaledTextures::copyFor(const Key& key, const Quad& quad, Scratch& s) {
    auto [it, inserted] = entries_.try_emplace(key);
    Entry& entry = it->second;
    const bool seenBefore = !inserted && entry.lastSeen + 1 >= frame_;
    entry.lastSeen = frame_;
    if (entry.copy) return &*entry.copy;
    if (!seenBefore) return nullptr;
    const int w = firstCentre(quad.size.width * key.scaleX), h = firstCentre(quad.size.height * key.scaleY);
    if (w <= 0 || h <= 0) return nullptr;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const std::size_t bytes = count * sizeof(std::uint32_t);
    Quad plain = quad;
    plain.opacity = 1.0f;
    plain.color = {};
    const TexelBox texels = texelBox(plain);
    if (texels.empty() || !makeRoom(bytes)) return nullptr;
    const Affine localToPixel{key.scaleX, 0, 0, -key.scaleY, 0, key.scaleY * quad.size.height};
    const Affine pixelToTexel = localToTexel(plain) * localToPixel.inverse();
    entry.copy.emplace(w, h, [&](std::span<std::uint32_t> pixels) {
        std::fill(pixels.begin(), pixels.end(), 0u);
        Target into{pixels.data(), w, h};
        drawAxisAlignedTextured(plain, pixelToTexel, {0, 0, w, h}, texels, makePaint(plain), into, s);
    });
    entry.bytes = bytes;
    bytes_ += bytes;
    return &*entry.copy;
}

// Frees copies not drawn in this frame until `bytes` more fit in the budget.
bool ScaledTextures::makeRoom(std::size_t bytes) {
    for (auto it = entries_.begin(); bytes_ + bytes > budget_ && it != entries_.end();) {
        if (it->second.copy && it->second.lastSeen < frame_) {
            bytes_ -= it->second.bytes;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    return bytes_ + bytes <= budget_;
}

// A quad seen once and not again this frame cannot qualify next frame; a copy is kept a while, so
// an overlay shown again soon finds its copies.
void ScaledTextures::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        const bool stale = e.copy ? e.lastSeen + kKeepFrames < frame_ : e.lastSeen < frame_;
        if (stale) {
            bytes_ -= e.bytes;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t ScaledTextures::copies() const {
    std::size_t n = 0;
    for (const auto& [key, entry] : entries_) n += entry.copy.has_value();
    return n;
}

}  // namespace engine::raster

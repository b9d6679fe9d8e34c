/*
 * Holds images as premultiplied 32-bit texels, made from a decoded image, written by a fill
 * callback or copied from held texels when first asked for. rowRuns() splits rows into stretches
 * of equal opacity, found for the whole texture on the first request. Both delayed steps run under
 * call_once, so const textures can be read from several threads.
 */
#include <algorithm>
#include <bit>

#include "engine/assets.h"

namespace engine {

static_assert(std::endian::native == std::endian::little,
              "texels are packed as R,G,B,A bytes in a little-endian uint32");

namespace {

// Adding 127 before dividing by 255 rounds to the nearest value. With c = 200 and a = 128: (25600
// + 127) / 255 = 100. Alpha 255 leaves a colour unchanged, and alpha 0 makes the whole texel 0.
std::uint32_t premultiply(const std::uint8_t* p) {
    const std::uint32_t a = p[3];
    auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return scale(p[0]) | (scale(p[1]) << 8) | (scale(p[2]) << 16) | (a << 24);
}

}  // namespace

// An image whose pixel buffer does not match its size becomes an empty texture that draws nothing.
Texture::Texture(const Image& image) {
    // Negative sizes count as 0, and the product is taken in size_t, since width times height
    // could overflow an int.
    const std::size_t count = static_cast<std::size_t>(std::max(image.width, 0)) *
                              static_cast<std::size_t>(std::max(image.height, 0));
    if (count == 0 || image.rgba.size() != count * 4) return;
    width_ = image.width;
    height_ = image.height;
    texels_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = &image.rgba[i * 4];
        texels_[i] = premultiply(p);
        opaque_ = opaque_ && p[3] == 255;
    }
}

// `fill` gets zeroed texels and must write them premultiplied. Passing `opaque` saves the scan
// over all texels, but the value is then taken as given.
Texture::Texture(int width, int height, const std::function<void(std::span<std::uint32_t>)>& fill,
                 std::optional<bool> opaque) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    texels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    fill(texels_);
    // Alpha is the top byte, so one comparison tests it: 0xFEFFFFFF is below the limit, 0xFF000000
    // is not.
    opaque_ = opaque ? *opaque
                     : std::all_of(texels_.begin(), texels_.end(), [](std::uint32_t t) { return t >= 0xFF000000u; });
}

// No texels are copied here, so opacity cannot be worked out and the caller has to state it.
Texture::Texture(int width, int height, HeldTexels held, bool opaque) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    opaque_ = opaque;
    held_ = Held(std::move(held));
}

std::span<const std::uint32_t> Texture::texels() const {
    if (held_.texels) {
        // The first caller copies; others arriving meanwhile wait until the copy is complete.
        std::call_once(*held_.copied, [this] {
            texels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
            held_.texels->copy(texels_);
        });
    }
    return texels_;
}

void Texture::uploadHeld() const {
    if (held_.texels) held_.texels->upload();
}

namespace {

TexelRun::Kind kindOf(std::uint32_t texel) {
    if (texel >= 0xFF000000u) return TexelRun::Kind::Opaque;
    // A texel with alpha 0 but some colour left is not 0 and so counts as Translucent.
    return texel == 0 ? TexelRun::Kind::Transparent : TexelRun::Kind::Translucent;
}

}  // namespace

// Stores all rows' runs in one list, with the index of each row's first run and one closing entry.
// If row 0 has three runs and row 1 has one, rowStarts is 0, 3, 4, and row 1 is the range from 3
// to 4.
void Texture::findRuns() const {
    runs_.rowStarts.reserve(static_cast<std::size_t>(height_) + 1);
    for (int y = 0; y < height_; ++y) {
        runs_.rowStarts.push_back(runs_.runs.size());
        const std::uint32_t* row = texels().data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        for (int x = 0; x < width_;) {
            const TexelRun::Kind kind = kindOf(row[x]);
            const int start = x;
            while (x < width_ && kindOf(row[x]) == kind) ++x;
            // The end is exclusive: two opaque texels and a transparent one give {0, 2} and {2,
            // 3}.
            runs_.runs.push_back({start, x, kind});
        }
    }
    runs_.rowStarts.push_back(runs_.runs.size());
}

std::span<const TexelRun> Texture::rowRuns(int y) const {
    if (y < 0 || y >= height_) return {};
    std::call_once(*runs_.found, [this] { findRuns(); });
    const auto first = runs_.rowStarts[static_cast<std::size_t>(y)];
    const auto last = runs_.rowStarts[static_cast<std::size_t>(y) + 1];
    return {runs_.runs.data() + first, last - first};
}

Result<Texture> decodeTexture(std::span<const std::uint8_t> bytes) {
    const Result<Image> image = decodeImage(bytes);
    if (!image) return fail(image.error());
    return Texture(*image);
}

}  // namespace engine

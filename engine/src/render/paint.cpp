/*
 * Turns a quad's colour and opacity into a Paint and uses it to blend rows of premultiplied pixels
 * into a target. makePaint() chooses the mode once per quad, so the row functions can pick a loop
 * suited to it. compositeRow() has to inspect the texels it is given, while compositeRuns() relies
 * on stretches worked out beforehand for a texture row. fillRow() needs no texels at all.
 */
#include "engine/backend/paint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pixel_ops.h"

namespace engine::raster {

namespace {

// Weights run from 0 to 256, not 255, so that a shift by 8 divides exactly and 256 means
// unchanged; 0.5 gives 128.
std::uint32_t to256(float fraction) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 256.0f));
}

// Fixed-size blocks over unaliased arrays: the compiler turns these loops into vector code even
// where it would not vectorise a loop of unknown length.
constexpr int kBlock = 8;

void overBlock(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src) {
    for (int i = 0; i < kBlock; ++i) dst[i] = over(src[i], dst[i]);
}

void fadeBlock(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, std::uint32_t fade) {
    for (int i = 0; i < kBlock; ++i) dst[i] = over(scale256(src[i], fade), dst[i]);
}

// Stretches known to hold no transparent texel: no per-texel tests, so these loops vectorise.
// over() of an opaque texel is the texel itself, so opaque texels need no special case either.
void blendSpan(std::uint32_t* dst, const std::uint32_t* src, int count) {
    int i = 0;
    for (; i + kBlock <= count; i += kBlock) overBlock(dst + i, src + i);
    for (; i < count; ++i) dst[i] = over(src[i], dst[i]);
}

void fadeSpan(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint32_t fade) {
    int i = 0;
    for (; i + kBlock <= count; i += kBlock) fadeBlock(dst + i, src + i, fade);
    for (; i < count; ++i) dst[i] = over(scale256(src[i], fade), dst[i]);
}

// Alpha is the top byte, so one comparison tests for alpha 255.
constexpr bool isOpaque(std::uint32_t p) { return p >= 0xFF000000u; }

// Sampled rows are walked as runs: opaque texels are copied in one go, transparent ones skipped,
// and the translucent stretches between them blended.
void blendRow(std::uint32_t* dst, const std::uint32_t* src, int count) {
    int i = 0;
    // Each branch takes in at least src[i], so `end` always moves past `i`. Two opaque texels, a
    // zero and a translucent one are handled as a copy of two, a skip of one and a blend of one.
    while (i < count) {
        int end = i;
        if (isOpaque(src[i])) {
            while (end < count && isOpaque(src[end])) ++end;
            std::memcpy(dst + i, src + i, sizeof(std::uint32_t) * static_cast<std::size_t>(end - i));
        } else if (src[i] == 0) {
            while (end < count && src[end] == 0) ++end;
        } else {
            while (end < count && src[end] != 0 && !isOpaque(src[end])) ++end;
            blendSpan(dst + i, src + i, end - i);
        }
        i = end;
    }
}

// Blocks with nothing to draw are skipped whole.
void fadeRow(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint32_t fade) {
    int i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        // The OR of the eight texels is zero only if each of them is zero.
        std::uint32_t any = 0;
        for (int j = 0; j < kBlock; ++j) any |= src[i + j];
        if (any != 0) fadeBlock(dst + i, src + i, fade);
    }
    for (; i < count; ++i) dst[i] = over(scale256(src[i], fade), dst[i]);
}

// Scales each channel by its own weight: a channel of 200 stays 200 at 256 and becomes 100 at 128.
std::uint32_t tint(std::uint32_t p, const Paint& paint) {
    auto channel = [p](int shift, std::uint32_t k) { return ((((p >> shift) & 255u) * k) >> 8) & 255u; };
    return pack(channel(0, paint.red), channel(8, paint.green), channel(16, paint.blue),
                channel(24, paint.alpha));
}

}  // namespace

// Premultiplied tint: colour channels carry the tint's alpha too, so they never exceed alpha.
Paint makePaint(const Quad& quad) {
    Paint paint;
    // A NaN or infinite opacity counts as 0, so the quad is not drawn.
    const float opacity = std::isfinite(quad.opacity) ? std::clamp(quad.opacity, 0.0f, 1.0f) : 0.0f;
    const float a = opacity * static_cast<float>(quad.color.a) / 255.0f;
    paint.visible = a > 0.0f;
    auto premultiplied = [a](std::uint8_t c) { return static_cast<float>(c) / 255.0f * a; };
    if (!quad.texture) {
        auto byte = [](float f) { return static_cast<std::uint32_t>(std::lround(f * 255.0f)); };
        paint.solid = pack(byte(premultiplied(quad.color.r)), byte(premultiplied(quad.color.g)),
                           byte(premultiplied(quad.color.b)), byte(a));
        // A tiny opacity can still round to alpha 0: 0.001 times 255 is 0.255, which gives 0.
        paint.visible = paint.visible && (paint.solid >> 24) != 0;
        return paint;
    }
    const Color4B c = quad.color;
    // A white tint changes only the strength, so one weight serves all four channels.
    if (c.r == 255 && c.g == 255 && c.b == 255) {
        paint.fade = to256(a);
        // Decided on the rounded weight: a tint alpha of 254 at full opacity gives 255 and is
        // still Faded.
        paint.mode = paint.fade == 256 ? Paint::Mode::Plain : Paint::Mode::Faded;
    } else {
        paint.mode = Paint::Mode::Tinted;
        paint.red = to256(premultiplied(c.r));
        paint.green = to256(premultiplied(c.g));
        paint.blue = to256(premultiplied(c.b));
        paint.alpha = to256(a);
    }
    // At most one of `fade` and `alpha` was set above; the other keeps its default, which must be
    // above zero for the quad to show.
    paint.visible = paint.visible && paint.fade > 0 && paint.alpha > 0;
    return paint;
}

void compositeRow(std::uint32_t* dst, const std::uint32_t* src, int count, const Paint& paint) {
    switch (paint.mode) {
        case Paint::Mode::Plain: blendRow(dst, src, count); return;
        case Paint::Mode::Faded: fadeRow(dst, src, count, paint.fade); return;
        case Paint::Mode::Tinted:
            for (int i = 0; i < count; ++i) dst[i] = over(tint(src[i], paint), dst[i]);
            return;
    }
}

void compositeRuns(std::uint32_t* dst, const std::uint32_t* row, std::span<const TexelRun> runs, int x0, int x1,
                   const Paint& paint) {
    // Finds the first run that ends after x0, which needs runs sorted by end. With ends 4, 10 and
    // 20 and x0 at 4, it is the one ending at 10, because ends are exclusive.
    auto run = std::upper_bound(runs.begin(), runs.end(), x0,
                                [](int x, const TexelRun& r) { return x < r.end; });
    for (; run != runs.end() && run->start < x1; ++run) {
        if (run->kind == TexelRun::Kind::Transparent) continue;
        // Cuts the run to [x0, x1). `row` is indexed from the start of the texture row, but `dst`
        // stands for x0, hence the offset below.
        const int a = std::max(run->start, x0), b = std::min(run->end, x1);
        std::uint32_t* out = dst + (a - x0);
        if (paint.mode == Paint::Mode::Faded) {
            // Opaque runs come here too, since fading makes them translucent and they can no
            // longer be copied.
            fadeSpan(out, row + a, b - a, paint.fade);
        } else if (paint.mode == Paint::Mode::Tinted) {
            compositeRow(out, row + a, b - a, paint);
        } else if (run->kind == TexelRun::Kind::Opaque) {
            std::memcpy(out, row + a, sizeof(std::uint32_t) * static_cast<std::size_t>(b - a));
        } else {
            blendSpan(out, row + a, b - a);
        }
    }
}

void fillRow(std::uint32_t* dst, int count, std::uint32_t colour) {
    // An opaque colour hides what is below it, so the row is overwritten without blending.
    if ((colour >> 24) == 255u) {
        std::fill(dst, dst + count, colour);
        return;
    }
    for (int i = 0; i < count; ++i) dst[i] = over(colour, dst[i]);
}

}  // namespace engine::raster

#include "paint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pixel_ops.h"

namespace engine::raster {

namespace {

std::uint32_t to256(float fraction) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 256.0f));
}

// Rows are walked as runs: opaque texels are copied in one go, transparent ones skipped, and
// only the translucent texels between them are blended one by one.
constexpr bool isOpaque(std::uint32_t p) { return p >= 0xFF000000u; }

int runEnd(const std::uint32_t* src, int i, int count, bool opaque) {
    if (opaque) {
        while (i < count && isOpaque(src[i])) ++i;
    } else {
        while (i < count && src[i] == 0) ++i;
    }
    return i;
}

void blendRow(std::uint32_t* dst, const std::uint32_t* src, int count) {
    int i = 0;
    while (i < count) {
        const std::uint32_t p = src[i];
        if (isOpaque(p)) {
            const int end = runEnd(src, i, count, true);
            std::memcpy(dst + i, src + i, sizeof(std::uint32_t) * static_cast<std::size_t>(end - i));
            i = end;
        } else if (p == 0) {
            i = runEnd(src, i, count, false);
        } else {
            dst[i] = over(p, dst[i]);
            ++i;
        }
    }
}

void fadeRow(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint32_t fade) {
    int i = 0;
    while (i < count) {
        if (src[i] == 0) {
            i = runEnd(src, i, count, false);
            continue;
        }
        dst[i] = over(scale256(src[i], fade), dst[i]);
        ++i;
    }
}

// Stretches known to hold no transparent texel: no per-texel tests, so these loops vectorise.
// over() of an opaque texel is the texel itself, so opaque texels need no special case either.
void blendSpan(std::uint32_t* dst, const std::uint32_t* src, int count) {
    for (int i = 0; i < count; ++i) dst[i] = over(src[i], dst[i]);
}

void fadeSpan(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint32_t fade) {
    for (int i = 0; i < count; ++i) dst[i] = over(scale256(src[i], fade), dst[i]);
}

std::uint32_t tint(std::uint32_t p, const Paint& paint) {
    auto channel = [p](int shift, std::uint32_t k) { return ((((p >> shift) & 255u) * k) >> 8) & 255u; };
    return pack(channel(0, paint.red), channel(8, paint.green), channel(16, paint.blue),
                channel(24, paint.alpha));
}

}  // namespace

// Premultiplied tint: colour channels carry the tint's alpha too, so they never exceed alpha.
Paint makePaint(const Quad& quad) {
    Paint paint;
    const float opacity = std::isfinite(quad.opacity) ? std::clamp(quad.opacity, 0.0f, 1.0f) : 0.0f;
    const float a = opacity * static_cast<float>(quad.color.a) / 255.0f;
    paint.visible = a > 0.0f;
    auto premultiplied = [a](std::uint8_t c) { return static_cast<float>(c) / 255.0f * a; };
    if (!quad.texture) {
        auto byte = [](float f) { return static_cast<std::uint32_t>(std::lround(f * 255.0f)); };
        paint.solid = pack(byte(premultiplied(quad.color.r)), byte(premultiplied(quad.color.g)),
                           byte(premultiplied(quad.color.b)), byte(a));
        paint.visible = paint.visible && (paint.solid >> 24) != 0;
        return paint;
    }
    const Color4B c = quad.color;
    if (c.r == 255 && c.g == 255 && c.b == 255) {
        paint.fade = to256(a);
        paint.mode = paint.fade == 256 ? Paint::Mode::Plain : Paint::Mode::Faded;
    } else {
        paint.mode = Paint::Mode::Tinted;
        paint.red = to256(premultiplied(c.r));
        paint.green = to256(premultiplied(c.g));
        paint.blue = to256(premultiplied(c.b));
        paint.alpha = to256(a);
    }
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
    auto run = std::upper_bound(runs.begin(), runs.end(), x0,
                                [](int x, const TexelRun& r) { return x < r.end; });
    for (; run != runs.end() && run->start < x1; ++run) {
        if (run->kind == TexelRun::Kind::Transparent) continue;
        const int a = std::max(run->start, x0), b = std::min(run->end, x1);
        std::uint32_t* out = dst + (a - x0);
        if (paint.mode == Paint::Mode::Faded) {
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
    if ((colour >> 24) == 255u) {
        std::fill(dst, dst + count, colour);
        return;
    }
    for (int i = 0; i < count; ++i) dst[i] = over(colour, dst[i]);
}

}  // namespace engine::raster

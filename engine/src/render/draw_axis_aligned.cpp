// Quads whose edges run along the pixel axes: each column and each row reads a fixed texel
// column and row, so the sampling positions are worked out once per quad, not per pixel.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "draw_quads.h"
#include "engine/assets.h"
#include "pixel_ops.h"

namespace engine::raster {

namespace {

// Per-pixel texel offsets along one axis: the two neighbours and the weight of the second.
struct AxisMap {
    std::vector<int>& first;
    std::vector<int>& second;
    std::vector<int>& weight;
};

struct AxisResult {
    bool nearest = true;     // every weight is zero
    bool contiguous = true;  // offsets step by exactly one
};

// Texel coordinate t = slope * centre + intercept. At unit scale the nearest texel is taken, so
// unscaled sprites stay sharp wherever they sit; otherwise neighbours are blended.
AxisResult buildAxis(AxisMap map, int start, int count, float slope, float intercept, int lo, int hi,
                     int stride) {
    map.first.resize(static_cast<std::size_t>(count));
    map.second.resize(static_cast<std::size_t>(count));
    map.weight.resize(static_cast<std::size_t>(count));
    const bool unit = std::fabs(std::fabs(slope) - 1.0f) < 1e-4f;
    const int step = slope < 0 ? -1 : 1;
    const int firstIndex = unit ? static_cast<int>(std::floor(std::clamp(
                                      slope * (static_cast<float>(start) + 0.5f) + intercept,
                                      static_cast<float>(lo) - 1e6f, static_cast<float>(hi) + 1e6f)))
                                : 0;
    AxisResult result;
    for (int k = 0; k < count; ++k) {
        int i0 = 0, i1 = 0, w = 0;
        if (unit) {
            i0 = i1 = std::clamp(firstIndex + step * k, lo, hi - 1);
        } else {
            const float t = slope * (static_cast<float>(start + k) + 0.5f) + intercept;
            const float s = std::clamp(t - 0.5f, static_cast<float>(lo), static_cast<float>(hi - 1));
            i0 = static_cast<int>(s);  // s >= 0, so truncation is floor
            i1 = std::min(i0 + 1, hi - 1);
            w = static_cast<int>((s - static_cast<float>(i0)) * 256.0f + 0.5f);
        }
        const auto ks = static_cast<std::size_t>(k);
        map.first[ks] = i0 * stride;
        map.second[ks] = i1 * stride;
        map.weight[ks] = w;
        result.nearest = result.nearest && w == 0;
        result.contiguous = result.contiguous && (k == 0 || map.first[ks] == map.first[ks - 1] + 1);
    }
    return result;
}

constexpr int kBlock = 8;

void lerpBlock(std::uint32_t* __restrict out, const std::uint32_t* __restrict a, const std::uint32_t* __restrict b,
               const int* __restrict w) {
    for (int i = 0; i < kBlock; ++i) out[i] = lerp256(a[i], b[i], static_cast<std::uint32_t>(w[i]));
}

void lerpRowBlock(std::uint32_t* __restrict out, const std::uint32_t* __restrict a, const std::uint32_t* __restrict b,
                  std::uint32_t w) {
    for (int i = 0; i < kBlock; ++i) out[i] = lerp256(a[i], b[i], w);
}

// One texel row (at `rowOffset`) sampled at every column of the quad.
void sampleLine(std::uint32_t* out, const std::uint32_t* texels, int rowOffset, const Scratch& s, int count,
                bool nearest) {
    const int* c0 = s.col0.data();
    const int* c1 = s.col1.data();
    const int* cw = s.colW.data();
    const std::uint32_t* row = texels + rowOffset;
    if (nearest) {
        for (int k = 0; k < count; ++k) out[k] = row[c0[k]];
        return;
    }
    // Gathered first, then blended in fixed blocks that the compiler turns into vector code.
    std::uint32_t left[kBlock], right[kBlock];
    int k = 0;
    for (; k + kBlock <= count; k += kBlock) {
        for (int i = 0; i < kBlock; ++i) {
            left[i] = row[c0[k + i]];
            right[i] = row[c1[k + i]];
        }
        lerpBlock(out + k, left, right, cw + k);
    }
    for (; k < count; ++k) out[k] = lerp256(row[c0[k]], row[c1[k]], static_cast<std::uint32_t>(cw[k]));
}

// Keeps the last two sampled lines, so neighbouring rows that share texel rows sample them once.
class LineCache {
public:
    LineCache(Scratch& s, const std::uint32_t* texels, int count, bool nearest)
        : s_(s), texels_(texels), count_(count), nearest_(nearest) {
        s_.lineA.resize(static_cast<std::size_t>(count));
        s_.lineB.resize(static_cast<std::size_t>(count));
    }
    // Makes lineA hold texel row r0 and, when needed, lineB hold r1.
    void prepare(int r0, int r1, bool needSecond) {
        if (keyA_ != r0 && keyB_ == r0) {
            std::swap(s_.lineA, s_.lineB);
            std::swap(keyA_, keyB_);
        }
        if (keyA_ != r0) fill(s_.lineA, keyA_, r0);
        if (needSecond && keyB_ != r1) fill(s_.lineB, keyB_, r1);
    }

private:
    void fill(std::vector<std::uint32_t>& line, int& key, int r) {
        sampleLine(line.data(), texels_, r, s_, count_, nearest_);
        key = r;
    }
    Scratch& s_;
    const std::uint32_t* texels_;
    int count_;
    bool nearest_;
    int keyA_ = -1, keyB_ = -1;
};

}  // namespace

void drawAxisAlignedSolid(const PixelBox& box, const Paint& paint, Target& target) {
    for (int y = box.y0; y < box.y1; ++y) {
        fillRow(target.pixels + static_cast<std::size_t>(y) * target.width + box.x0, box.x1 - box.x0, paint.solid);
    }
}

namespace {

struct Tables {
    AxisResult cols, rows;
};

// Columns read along texel x unless the mapping is turned a quarter, when they read along y.
Tables buildTables(const Affine& p, const PixelBox& box, const TexelBox& texels, int tw, Scratch& s) {
    const int columns = box.x1 - box.x0, rows = box.y1 - box.y0;
    if (p.a == 0 && p.d == 0) {
        return {buildAxis({s.col0, s.col1, s.colW}, box.x0, columns, p.b, p.ty, texels.y0, texels.y1, tw),
                buildAxis({s.row0, s.row1, s.rowW}, box.y0, rows, p.c, p.tx, texels.x0, texels.x1, 1)};
    }
    return {buildAxis({s.col0, s.col1, s.colW}, box.x0, columns, p.a, p.tx, texels.x0, texels.x1, 1),
            buildAxis({s.row0, s.row1, s.rowW}, box.y0, rows, p.d, p.ty, texels.y0, texels.y1, tw)};
}

// Row j of the quad sampled from its two texel rows (or one, when it falls on a row).
const std::uint32_t* blendedRow(std::size_t j, int count, bool rowsNearest, LineCache& lines, Scratch& s) {
    const bool second = !rowsNearest && s.rowW[j] != 0;
    lines.prepare(s.row0[j], s.row1[j], second);
    if (!second) return s.lineA.data();
    const auto w = static_cast<std::uint32_t>(s.rowW[j]);
    int k = 0;
    for (; k + kBlock <= count; k += kBlock) lerpRowBlock(&s.row[k], &s.lineA[k], &s.lineB[k], w);
    for (; k < count; ++k) s.row[k] = lerp256(s.lineA[k], s.lineB[k], w);
    return s.row.data();
}

}  // namespace

void drawAxisAlignedTextured(const Quad& quad, const Affine& pixelToTexel, const PixelBox& box,
                             const TexelBox& texels, const Paint& paint, Target& target, Scratch& s) {
    const Texture& texture = *quad.texture;
    const int count = box.x1 - box.x0;
    const Tables tables = buildTables(pixelToTexel, box, texels, texture.width(), s);
    const bool copy = paint.mode == Paint::Mode::Plain && texture.isOpaque();
    const std::uint32_t* tex = texture.texels().data();
    s.row.resize(static_cast<std::size_t>(count));
    LineCache lines(s, tex, count, tables.cols.nearest);
    for (int y = box.y0; y < box.y1; ++y) {
        const auto j = static_cast<std::size_t>(y - box.y0);
        std::uint32_t* dst = target.pixels + static_cast<std::size_t>(y) * target.width + box.x0;
        const bool direct = tables.cols.nearest && tables.cols.contiguous && s.rowW[j] == 0;
        if (direct && !copy) {
            // Unscaled: straight from the texture row, copying and skipping by its runs.
            const int texelX = s.col0[0];
            compositeRuns(dst, tex + s.row0[j], texture.rowRuns(s.row0[j] / texture.width()), texelX,
                          texelX + count, paint);
            continue;
        }
        const std::uint32_t* src =
            direct ? tex + s.row0[j] + s.col0[0] : blendedRow(j, count, tables.rows.nearest, lines, s);
        if (copy) {
            std::memcpy(dst, src, sizeof(std::uint32_t) * static_cast<std::size_t>(count));
        } else {
            compositeRow(dst, src, count, paint);
        }
    }
}

}  // namespace engine::raster

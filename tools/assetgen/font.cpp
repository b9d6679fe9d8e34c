/*
 * Turns text into coverage masks with stb_truetype and blends those masks onto canvases. A loaded
 * Font holds the file's bytes and the parsed font info, which render uses to lay glyphs along a
 * baseline. The resulting mask can be measured with inkBox, thickened with dilate and finally
 * painted with stamp. dilate keeps the mask's size, so the padding given to render must leave room
 * for the growth.
 */
#include "font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace assetgen {

// The font info points into the bytes, so the two live together and the bytes must not change or
// move after stbtt_InitFont. Copies of a Font share one Data.
struct Font::Data {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

float Mask::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return cover[static_cast<std::size_t>(y) * width + x];
}

// The right and bottom edges are exclusive: a single inked pixel at (3, 5) gives {3, 5, 4, 6}. A
// mask without ink gives an inverted box, x0 = 1e9 and x1 = -1e9, which callers must not treat as
// a size.
Box inkBox(const Mask& mask) {
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (mask.at(x, y) > 0.02f)
                box = {std::min(box.x0, float(x)), std::min(box.y0, float(y)), std::max(box.x1, x + 1.0f),
                       std::max(box.y1, y + 1.0f)};
    return box;
}

std::optional<Font> Font::load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    auto data = std::make_shared<Data>();
    data->bytes.assign(std::istreambuf_iterator<char>(in), {});
    // A file that cannot be opened leaves the bytes empty, so it takes the same error path as a
    // file that is not a font.
    const int offset = data->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(data->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&data->info, data->bytes.data(), offset)) {
        if (error) *error = "cannot read the font file " + file.string();
        return std::nullopt;
    }
    Font font;
    font.data_ = std::move(data);
    return font;
}

// Works in two passes: the first adds up advances, tracking and kerning to size the mask, the
// second draws with the same sums. Change the spacing in both, or glyphs will be cut off or sit
// off-centre.
Mask Font::render(const std::string& text, float pixelHeight, int pad, float tracking, float stretchX) const {
    const stbtt_fontinfo& info = data_->info;
    const float scaleY = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    const float scaleX = scaleY * stretchX;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, text[i], &advance, &lsb);
        width += advance * scaleX + tracking;
        if (i + 1 < text.size()) width += scaleX * stbtt_GetCodepointKernAdvance(&info, text[i], text[i + 1]);
    }
    Mask mask;
    mask.width = static_cast<int>(std::ceil(width)) + 2 * pad;
    // stb_truetype gives descent as a negative number below the baseline, so the subtraction
    // yields the full line height: 1500 - (-500) = 2000 font units.
    mask.height = static_cast<int>(std::ceil((ascent - descent) * scaleY)) + 2 * pad;
    mask.cover.assign(static_cast<std::size_t>(mask.width) * mask.height, 0.0f);
    mask.baseline = pad + ascent * scaleY;
    float penX = static_cast<float>(pad);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The pen's fraction goes to the rasteriser and its whole part to the bitmap's position:
        // at penX 12.3 the glyph is drawn shifted by 0.3 and placed from column 12.
        const float shiftX = penX - std::floor(penX);
        const float shiftY = mask.baseline - std::floor(mask.baseline);
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* bitmap = stbtt_GetCodepointBitmapSubpixel(&info, scaleX, scaleY, shiftX, shiftY, text[i],
                                                                 &w, &h, &xoff, &yoff);
        const int bx = static_cast<int>(std::floor(penX)) + xoff;
        const int by = static_cast<int>(std::floor(mask.baseline)) + yoff;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int tx = bx + x, ty = by + y;
                if (tx < 0 || ty < 0 || tx >= mask.width || ty >= mask.height) continue;
                float& c = mask.cover[static_cast<std::size_t>(ty) * mask.width + tx];
                // Neighbouring glyphs can overlap after kerning, so coverage adds up and is capped
                // at 1.
                c = std::min(1.0f, c + bitmap[y * w + x] / 255.0f);
            }
        stbtt_FreeBitmap(bitmap, nullptr);
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, text[i], &advance, &lsb);
        penX += advance * scaleX + tracking;
        if (i + 1 < text.size()) penX += scaleX * stbtt_GetCodepointKernAdvance(&info, text[i], text[i + 1]);
    }
    return mask;
}

// Each output pixel takes the strongest nearby coverage, weighted by distance. With radius 3 the
// weight is 1 up to 2.5 pixels away, 0.5 at 3 and 0 from 3.5. Reading from the input mask rather
// than from out keeps the growth from feeding on itself.
Mask dilate(const Mask& mask, float radius) {
    Mask out = mask;
    const int r = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            float best = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const float falloff = std::clamp(radius + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
                    best = std::max(best, mask.at(x + dx, y + dy) * falloff);
                }
            out.cover[static_cast<std::size_t>(y) * mask.width + x] = best;
        }
    return out;
}

void stamp(Canvas& canvas, const Mask& mask, float x, float y, const Paint& paint) {
    // floor rather than a cast keeps the fraction in 0..1 for negative positions too: x = -0.25
    // gives ix = -1 and fx = 0.75.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - ix, fy = y - iy;
    // A fractional offset spills the last column and row into the next pixel, so the loop runs
    // past the mask; Mask::at returns 0 out there.
    for (int my = -1; my <= mask.height; ++my)
        for (int mx = -1; mx <= mask.width; ++mx) {
            // Sample the mask at the canvas pixel's position (bilinear between its four neighbours).
            const float c = mask.at(mx, my) * (1 - fx) * (1 - fy) + mask.at(mx - 1, my) * fx * (1 - fy) +
                            mask.at(mx, my - 1) * (1 - fx) * fy + mask.at(mx - 1, my - 1) * fx * fy;
            if (c <= 0) continue;
            const int tx = ix + mx, ty = iy + my;
            canvas.blendPixel(tx, ty, paint(tx + 0.5f, ty + 0.5f), c);
        }
}

}  // namespace assetgen

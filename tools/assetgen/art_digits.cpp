#include "art_digits.h"

#include <string>

#include "layout.h"
#include "palette.h"

namespace assetgen {
namespace {

constexpr float kPixelHeight = 43.0f;
constexpr float kOutline = 1.8f;

}  // namespace

Canvas drawDigits(const Font& font) {
    Canvas c(layout::kDigitAtlasW, layout::kGlyphH);
    // Pop-ups show "+N" through the "/" cell, so that cell gets a plus sign.
    const std::string glyphs = ".+0123456789";
    // One baseline for all glyphs, chosen so the digits sit centred in the cell (shadow included).
    const Box zero = inkBox(font.render("0", kPixelHeight, 4));
    const Mask zeroMask = font.render("0", kPixelHeight, 4);
    const float baselineShift = layout::kGlyphH * 0.5f - 0.5f - (zero.y0 + zero.y1) * 0.5f;
    for (std::size_t k = 0; k < glyphs.size(); ++k) {
        const Mask glyph = font.render(std::string(1, glyphs[k]), kPixelHeight, 4);
        const Box ink = inkBox(glyph);
        const float x = k * layout::kGlyphW + layout::kGlyphW * 0.5f - (ink.x0 + ink.x1) * 0.5f;
        const float y = baselineShift + (zeroMask.baseline - glyph.baseline);
        const Mask outline = dilate(glyph, kOutline);
        stamp(c, outline, x, y + 1.2f, solid(withAlpha(palette::kOutline, 0.45f)));
        stamp(c, outline, x, y, solid(withAlpha(palette::kOutline, 0.9f)));
        stamp(c, glyph, x, y, verticalGradient(4, palette::kInk, layout::kGlyphH - 4, rgb(0xD9DEFF)));
    }
    return c;
}

}  // namespace assetgen

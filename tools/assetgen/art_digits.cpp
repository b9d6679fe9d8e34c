#include "art_digits.h"

#include <algorithm>
#include <string>

#include "layout.h"
#include "palette.h"

namespace assetgen {
namespace {

// Digits widened and thickened so that, outline included, each fills its 31 x 35 cell but for a
// pixel or two each side: a number reads as one word, not as spaced-out figures.
constexpr float kPixelHeight = 42.0f;
constexpr float kDigitWidth = 23.0f;  // face width each digit is widened to, before the bold
constexpr float kMaxStretch = 1.2f;   // so that a narrow "1" does not turn into a slab
constexpr float kSignScale = 0.85f;  // the plus and the point, smaller than the digits they lead
constexpr float kBold = 0.9f;         // extra stroke weight
constexpr float kSignBold = 1.4f;     // more for the plus, whose arms are thin at this size
constexpr float kOutline = 2.6f;      // dark rim that keeps the digits legible on any colour

Mask glyphMask(const Font& font, char ch) {
    const std::string text(1, ch);
    if (ch < '0' || ch > '9') return dilate(font.render(text, kPixelHeight * kSignScale, 4), kSignBold);
    const Box natural = inkBox(font.render(text, kPixelHeight, 4));
    const float stretch = std::min(kMaxStretch, kDigitWidth / (natural.x1 - natural.x0));
    return dilate(font.render(text, kPixelHeight, 4, 0, stretch), kBold);
}

}  // namespace

Canvas drawDigits(const Font& font) {
    Canvas c(layout::kDigitAtlasW, layout::kGlyphH);
    // Pop-ups show "+N" through the "/" cell, so that cell gets a plus sign.
    const std::string glyphs = ".+0123456789";
    // One baseline for all glyphs, chosen so the digits sit centred in the cell (shadow included).
    const Mask zero = glyphMask(font, '0');
    const Box zeroInk = inkBox(zero);
    const float baselineShift = layout::kGlyphH * 0.5f - 1.0f - (zeroInk.y0 + zeroInk.y1) * 0.5f;
    for (std::size_t k = 0; k < glyphs.size(); ++k) {
        const Mask glyph = glyphMask(font, glyphs[k]);
        const Box ink = inkBox(glyph);
        const float x = k * layout::kGlyphW + layout::kGlyphW * 0.5f - (ink.x0 + ink.x1) * 0.5f;
        const float y = baselineShift + (zero.baseline - glyph.baseline);
        const Mask outline = dilate(glyph, kOutline);
        stamp(c, outline, x, y + 1.5f, solid(withAlpha(palette::kOutline, 0.5f)));
        stamp(c, outline, x, y, solid(palette::kOutline));
        stamp(c, glyph, x, y, verticalGradient(6, palette::kInk, layout::kGlyphH - 6, rgb(0xFFF7E6)));
    }
    return c;
}

}  // namespace assetgen

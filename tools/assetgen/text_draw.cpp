/*
 * Renders the text once as a mask, widens a copy for the outline, and stamps shadow, outline and
 * fill in that order, so each covers the one before.
 */
#include "text_draw.h"

namespace assetgen {

void drawText(Canvas& canvas, const Font& font, const std::string& text, Point centre, const TextStyle& style) {
    // Margin around the glyphs so the widened outline has room.
    const int pad = static_cast<int>(style.outlineRadius) + 2;
    const Mask glyphs = font.render(text, style.pixelHeight, pad, style.tracking);
    const Box ink = inkBox(glyphs);
    // Centres the ink, not the padded mask: ink from 4 to 44 around 100 puts the mask at 76.
    const float x = centre.x - (ink.x0 + ink.x1) * 0.5f;
    const float y = centre.y - (ink.y0 + ink.y1) * 0.5f;
    const Mask outline = dilate(glyphs, style.outlineRadius);
    if (style.shadowDrop > 0) stamp(canvas, outline, x, y + style.shadowDrop, solid(withAlpha(style.outline, style.outline.a * 0.5f)));
    if (style.outlineRadius > 0) stamp(canvas, outline, x, y, solid(style.outline));
    stamp(canvas, glyphs, x, y, solid(style.fill));
}

}  // namespace assetgen

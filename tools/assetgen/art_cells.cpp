/*
 * Paints the cell images as stacked fills, where each later fill lies over the earlier ones, so
 * their order matters. Full cells go through paintCell, which scales to any box, while the preview
 * and veil are translucent shapes with fixed corners.
 */
#include "art_cells.h"

#include "layout.h"

namespace assetgen {

void paintCell(Canvas& canvas, Box b, Color base) {
    // The width sets nearly every proportion, so boxes should be square. At 71 pixels the radius
    // is about 12 and the rim about 5.
    const float size = b.x1 - b.x0;
    const float radius = size * 0.17f;
    const float rim = size * 0.07f;
    // Dark rim below, lit face above it, and a soft gloss on the upper half: a gentle bevel.
    canvas.fill(roundedRect(b, radius), shade(base, -0.32f));
    const Box face{b.x0, b.y0, b.x1, b.y1 - rim};
    canvas.fill(roundedRect(face, radius), verticalGradient(face.y0, shade(base, 0.14f), face.y1, shade(base, -0.08f)));
    const float inset = size * 0.1f;
    const Box gloss{b.x0 + inset, b.y0 + inset * 0.6f, b.x1 - inset, b.y0 + size * 0.42f};
    canvas.fill(roundedRect(gloss, radius * 0.7f),
                verticalGradient(gloss.y0, Color{1, 1, 1, 0.30f}, gloss.y1, Color{1, 1, 1, 0.04f}));
    canvas.fill(roundedRect({b.x0 + 1, b.y0 + 1, b.x1 - 1, b.y0 + 1 + size * 0.05f}, radius * 0.5f),
                Color{1, 1, 1, 0.18f});
}

Canvas drawCell(Color base) {
    Canvas c(layout::kCell, layout::kCell);
    paintCell(c, {0, 0, float(layout::kCell), float(layout::kCell)}, base);
    return c;
}

Canvas drawPreview() {
    Canvas c(layout::kCell, layout::kCell);
    const float s = layout::kCell;
    c.fill(roundedRect({0, 0, s, s}, 12), Color{0.85f, 0.9f, 1.0f, 0.30f});
    // Subtracting the inset shape leaves a 3-pixel frame, more opaque than the fill inside it.
    c.fill(subtract(roundedRect({0, 0, s, s}, 12), roundedRect({3, 3, s - 3, s - 3}, 10)),
           Color{1, 1, 1, 0.55f});
    return c;
}

Canvas drawVeil() {
    Canvas c(layout::kCell, layout::kCell);
    const float s = layout::kCell;
    c.fill(roundedRect({0, 0, s, s}, 12), Color{0.16f, 0.17f, 0.2f, 0.72f});
    return c;
}

}  // namespace assetgen

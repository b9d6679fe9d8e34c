#include "art_board.h"

#include <cmath>

#include "layout.h"
#include "palette.h"

namespace assetgen {
namespace {

// A translucent raised panel with a lighter edge line, the look of every panel in the game.
void paintPanel(Canvas& c, Box b, float radius, float alpha) {
    c.fill(roundedRect({b.x0, b.y0 + 4, b.x1, b.y1 + 4}, radius), Color{0, 0, 0, 0.35f * alpha});
    c.fill(roundedRect(b, radius), verticalGradient(b.y0, withAlpha(shade(palette::kPanel, 0.08f), alpha), b.y1,
                                                    withAlpha(shade(palette::kPanel, -0.1f), alpha)));
    c.fill(subtract(roundedRect(b, radius), roundedRect({b.x0 + 2, b.y0 + 2, b.x1 - 2, b.y1 - 2}, radius - 2)),
           withAlpha(palette::kPanelEdge, 0.9f * alpha));
}

}  // namespace

Point wellCentre(int i, int j) {
    // The layout measures from the lower-left corner with y up; the canvas has y down.
    return {layout::kFirstX + layout::kPitchX * i, layout::kBoardH - (layout::kFirstY + layout::kPitchY * j)};
}

Canvas drawBoard() {
    Canvas c(layout::kBoardW, layout::kBoardH);
    const Box whole{0, 0, float(layout::kBoardW), float(layout::kBoardH)};
    // The grid lines are the board itself showing between the wells: light enough that every
    // well stands out at 2:1 or more, still the panels' quiet indigo.
    c.fill(roundedRect(whole, 22), verticalGradient(0, shade(palette::kGrid, 0.06f), layout::kBoardH, palette::kGrid));
    c.fill(subtract(roundedRect(whole, 22), roundedRect({2, 2, layout::kBoardW - 2.0f, layout::kBoardH - 2.0f}, 20)),
           shade(palette::kGrid, 0.18f));
    const float half = layout::kCell * 0.5f;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            const Point p = wellCentre(i, j);
            const Box well{p.x - half, p.y - half, p.x + half, p.y + half};
            // Inset look: the well is darkest at its top edge, as if the panel casts a shadow, and
            // its lower lip catches a little light.
            c.fill(roundedRect(well, 11), verticalGradient(well.y0, shade(palette::kWell, -0.4f), well.y0 + 12,
                                                           palette::kWell));
            c.fill(intersect(roundedRect(well, 11), roundedRect({well.x0, well.y1 - 3, well.x1, well.y1 + 20}, 0)),
                   withAlpha(palette::kGrid, 0.35f));
        }
    return c;
}

Canvas drawTray() {
    Canvas c(layout::kTrayW, layout::kTrayH);
    const float w = layout::kTrayW, h = layout::kTrayH;
    paintPanel(c, {0, 0, w, h - 4}, 28, 0.55f);
    return c;
}

// The soft plate under a tray piece: the game places one centred on each piece's cells, so the
// long bar, which rests 40 points out of its slot, sits on its plate too.
Canvas drawTrayCard() {
    Canvas c(layout::kTrayCardW, layout::kTrayCardH);
    c.fill(roundedRect({0, 0, float(layout::kTrayCardW), float(layout::kTrayCardH)}, 22),
           Color{0.05f, 0.06f, 0.2f, 0.35f});
    return c;
}

Canvas drawBackground() {
    Canvas c(layout::kScreenW, layout::kScreenH);
    const float h = layout::kScreenH;
    c.fill(roundedRect({-2, -2, layout::kScreenW + 2.0f, h + 2}, 0),
           verticalGradient(0, palette::kSkyTop, h, palette::kSkyBottom));
    // A few very soft glows that fade out with no edge (the image is stretched to any screen, so
    // an edge would cross the panels somewhere), and a faint grid of small dots: calm, but not flat.
    auto glow = [&c](Point at, float radius, Color colour) { c.fill(circle(at, radius), radialGlow(at, radius, colour)); };
    glow({120, 260}, 460, Color{0.45f, 0.4f, 1.0f, 0.09f});
    glow({680, 980}, 420, Color{0.2f, 0.6f, 1.0f, 0.07f});
    glow({380, 1300}, 360, Color{0.6f, 0.3f, 0.9f, 0.07f});
    for (int y = 0; y < 1334 / 46 + 1; ++y)
        for (int x = 0; x < 750 / 46 + 1; ++x) {
            const float px = 23 + x * 46.0f + (y % 2) * 23.0f, py = 23 + y * 46.0f;
            c.fill(circle({px, py}, 1.6f), Color{0.75f, 0.8f, 1.0f, 0.07f});
        }
    return c;
}

}  // namespace assetgen

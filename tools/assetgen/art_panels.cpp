#include "art_panels.h"

#include "art_cells.h"
#include "layout.h"
#include "palette.h"
#include "text_draw.h"

namespace assetgen {
namespace {

constexpr int kScoreGlyphs = 6;  // the longest score a panel's plate holds
constexpr float kHeaderBand = 96;  // height of a dialog's title band
// The NEW mark stands 150 to the right of the game-over score (the layout's rule); its badge is
// drawn this far to the left and up from there, so that it sits centred over the score.
constexpr Point kNewBadgeShift{-150, -50};
constexpr float kNewBadgeW = 176, kNewBadgeH = 36;

TextStyle heading(float size) {
    return {size, palette::kInk, withAlpha(palette::kOutline, 0.85f), 3, 3, 3};
}

TextStyle caption(float size, Color fill) {
    return {size, fill, withAlpha(palette::kOutline, 0.7f), 1.5f, 0, 2};
}

// A dialog panel in a w x h image: shadow, body with a gentle gradient, a lighter rim and a header
// band. The body spans rows `top` to `bottom` of the image; the rest stays transparent, so the
// body can sit where the layout puts the panel's buttons and labels.
Canvas dialog(int w, int h, float top, float bottom, const Font& font, const char* title) {
    Canvas c(w, h);
    const float fw = w;
    c.fill(roundedRect({6, top + 8, fw - 6, bottom + 10}, 34), Color{0, 0, 0, 0.3f});
    const Box body{6, top, fw - 6, bottom};
    c.fill(roundedRect(body, 32), verticalGradient(body.y0, shade(palette::kPanel, 0.12f), body.y1,
                                                   shade(palette::kPanel, -0.08f)));
    c.fill(subtract(roundedRect(body, 32), roundedRect({body.x0 + 3, body.y0 + 3, body.x1 - 3, body.y1 - 3}, 29)),
           palette::kPanelEdge);
    const Box band{body.x0 + 3, body.y0 + 3, body.x1 - 3, body.y0 + kHeaderBand};
    c.fill(intersect(roundedRect(band, 29), roundedRect({band.x0, band.y0, band.x1, band.y1 + 40}, 29)),
           verticalGradient(band.y0, shade(palette::kAction, -0.15f), band.y1, shade(palette::kAction, -0.4f)));
    c.fill(roundedRect({band.x0, band.y1 - 3, band.x1, band.y1}, 0), withAlpha(palette::kPanelEdge, 0.9f));
    drawText(c, font, title, {fw * 0.5f, (band.y0 + band.y1) * 0.5f}, heading(50));
    return c;
}

// A dark plate behind a label, centred on `centre` (image pixels, y down).
void drawPlate(Canvas& c, Point centre, float halfW, float halfH, float radius) {
    c.fill(roundedRect({centre.x - halfW, centre.y - halfH, centre.x + halfW, centre.y + halfH}, radius),
           palette::kPlate);
}

void drawCrown(Canvas& c, Point p, float s) {
    const Shape crown = polygon({{p.x - s, p.y + s * 0.55f},
                                 {p.x - s, p.y - s * 0.35f},
                                 {p.x - s * 0.5f, p.y + s * 0.05f},
                                 {p.x, p.y - s * 0.6f},
                                 {p.x + s * 0.5f, p.y + s * 0.05f},
                                 {p.x + s, p.y - s * 0.35f},
                                 {p.x + s, p.y + s * 0.55f}},
                                1.5f);
    c.fill(crown, shade(palette::kGold, -0.45f));
    const Shape face = polygon({{p.x - s, p.y + s * 0.45f},
                                {p.x - s, p.y - s * 0.45f},
                                {p.x - s * 0.5f, p.y - s * 0.05f},
                                {p.x, p.y - s * 0.7f},
                                {p.x + s * 0.5f, p.y - s * 0.05f},
                                {p.x + s, p.y - s * 0.45f},
                                {p.x + s, p.y + s * 0.45f}},
                               1.5f);
    c.fill(face, verticalGradient(p.y - s * 0.7f, shade(palette::kGold, 0.3f), p.y + s * 0.45f, palette::kGold));
    for (float dx : {-1.0f, 0.0f, 1.0f})
        c.fill(circle({p.x + dx * s, p.y - (dx == 0 ? s * 0.72f : s * 0.48f)}, s * 0.14f), palette::kGold);
}

}  // namespace

Canvas drawTopBar(const Font& font) {
    const float w = layout::kTopW, h = layout::kTopH;
    Canvas c(layout::kTopW, layout::kTopH);
    c.fill(roundedRect({-40, -40, w + 40, h - 4}, 36), verticalGradient(0, shade(palette::kPanel, 0.05f), h,
                                                                       shade(palette::kPanel, -0.12f)));
    c.fill(roundedRect({-40, h - 6, w + 40, h}, 3), Color{0, 0, 0, 0.25f});
    c.fill(roundedRect({-40, h - 8, w + 40, h - 4}, 2), withAlpha(palette::kPanelEdge, 0.9f));
    // Both plates on one band round the bar's middle line (the labels stand at h/2 and h/2 - 2),
    // the best one at x 105 with its crown and caption above it, the score one at w/2 + 10.
    const float plateY = h * 0.5f;
    drawPlate(c, {105, plateY}, 83, 27, 24);
    drawPlate(c, {w * 0.5f + 10, plateY}, 120, 27, 26);
    drawCrown(c, {62, 17}, 11);
    drawText(c, font, "BEST", {114, 18}, caption(16, palette::kGold));
    return c;
}

Canvas drawVideoPanel() {
    const float w = layout::kVideoPanelW, h = layout::kVideoPanelH;
    Canvas c(layout::kVideoPanelW, layout::kVideoPanelH);
    // A tab against the right screen edge: round on the left, square where it meets the edge.
    c.fill(roundedRect({2, 8, w + 60, h - 2}, 40), Color{0, 0, 0, 0.3f});
    const Box tab{2, 4, w + 60, h - 6};
    c.fill(roundedRect(tab, 40), verticalGradient(tab.y0, shade(palette::kPanel, 0.15f), tab.y1, shade(palette::kPanel, -0.05f)));
    c.fill(subtract(roundedRect(tab, 40), roundedRect({tab.x0 + 2, tab.y0 + 2, tab.x1, tab.y1 - 2}, 38)),
           palette::kPanelEdge);
    // The reward: three single cells to the right of the button (which sits at 30 % of the width).
    const float cell = 26;
    for (int k = 0; k < 3; ++k) {
        const float x = w * 0.3f + 56 + k * (cell + 6);
        paintCell(c, {x, h * 0.5f - cell * 0.5f - 2, x + cell, h * 0.5f + cell * 0.5f - 2}, palette::kPieces[6]);
    }
    return c;
}

Canvas drawPausePanel(const Font& font) {
    Canvas c = dialog(layout::kPausePanelW, layout::kPausePanelH, 4, layout::kPausePanelH - 10, font, "PAUSED");
    const float w = layout::kPausePanelW, h = layout::kPausePanelH;
    // Caption and plate for the score label at (w/2, h/2 + 90), y measured from the bottom.
    const float scoreY = h - (h * 0.5f + 90);
    drawText(c, font, "SCORE", {w * 0.5f, scoreY - 44}, caption(20, palette::kInkDim));
    drawPlate(c, {w * 0.5f, scoreY}, 130, 28, 28);
    return c;
}

Canvas drawOverPanel(const Font& font) {
    const float w = layout::kOverPanelW, h = layout::kOverPanelH;
    // Rows of the score (h/2 + 90 from the bottom), the best score (h/2 - 50) and the restart
    // button (220), counted from the top as the canvas is.
    const float scoreY = h - (h * 0.5f + 90), bestY = h - (h * 0.5f - 50), restartY = h - 220;
    // The body wraps its content: the title band ends a caption's height above the score plate,
    // the body a margin below the restart button.
    const float top = scoreY - 30 - 54 - kHeaderBand, bottom = restartY + layout::kStartBtnH * 0.5f + 30;
    Canvas c = dialog(layout::kOverPanelW, layout::kOverPanelH, top, bottom, font, "GAME OVER");
    drawText(c, font, "SCORE", {w * 0.5f, scoreY + kNewBadgeShift.y}, caption(20, palette::kInkDim));
    drawPlate(c, {w * 0.5f, scoreY}, kScoreGlyphs * layout::kGlyphW * 0.5f + 14, 28, 16);
    drawCrown(c, {w * 0.5f - 44, bestY - 40}, 12);
    drawText(c, font, "BEST", {w * 0.5f + 14, bestY - 40}, caption(20, palette::kGold));
    // The best label is drawn at 0.7: its plate keeps the score plate's shape, in proportion.
    drawPlate(c, {w * 0.5f, bestY}, kScoreGlyphs * layout::kGlyphW * 0.7f * 0.5f + 14, 22, 14);
    return c;
}

Canvas drawNewMark(const Font& font) {
    // Mostly transparent: only the badge over the score's caption is drawn (see kNewBadgeShift).
    Canvas c(layout::kNewW, layout::kNewH);
    const Point at{layout::kNewW * 0.5f + kNewBadgeShift.x, layout::kNewH * 0.5f + kNewBadgeShift.y};
    const Box badge{at.x - kNewBadgeW * 0.5f, at.y - kNewBadgeH * 0.5f, at.x + kNewBadgeW * 0.5f,
                    at.y + kNewBadgeH * 0.5f};
    const Color red = palette::kPieces[0];
    c.fill(roundedRect({badge.x0, badge.y0 + 3, badge.x1, badge.y1 + 3}, kNewBadgeH * 0.5f), shade(red, -0.4f));
    c.fill(roundedRect(badge, kNewBadgeH * 0.5f), verticalGradient(badge.y0, shade(red, 0.2f), badge.y1, red));
    drawCrown(c, {badge.x0 + 26, at.y + 1}, 10);
    drawText(c, font, "NEW BEST", {at.x + 12, at.y}, {22, palette::kInk, withAlpha(palette::kOutline, 0.6f), 1.5f, 0, 1});
    return c;
}

}  // namespace assetgen

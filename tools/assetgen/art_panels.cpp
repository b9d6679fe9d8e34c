#include "art_panels.h"

#include "art_cells.h"
#include "layout.h"
#include "palette.h"
#include "text_draw.h"

namespace assetgen {
namespace {

constexpr int kScoreGlyphs = 6;  // the longest score a panel's plate holds

TextStyle heading(float size) {
    return {size, palette::kInk, withAlpha(palette::kOutline, 0.85f), 3, 3, 3};
}

TextStyle caption(float size, Color fill) {
    return {size, fill, withAlpha(palette::kOutline, 0.7f), 1.5f, 0, 2};
}

// A dialog panel: shadow, body with a gentle gradient, a lighter rim and a header band.
Canvas dialog(int w, int h, const Font& font, const char* title) {
    Canvas c(w, h);
    const float fw = w, fh = h;
    c.fill(roundedRect({6, 12, fw - 6, fh}, 34), Color{0, 0, 0, 0.3f});
    const Box body{6, 4, fw - 6, fh - 10};
    c.fill(roundedRect(body, 32), verticalGradient(body.y0, shade(palette::kPanel, 0.12f), body.y1,
                                                   shade(palette::kPanel, -0.08f)));
    c.fill(subtract(roundedRect(body, 32), roundedRect({body.x0 + 3, body.y0 + 3, body.x1 - 3, body.y1 - 3}, 29)),
           palette::kPanelEdge);
    const Box band{body.x0 + 3, body.y0 + 3, body.x1 - 3, body.y0 + 96};
    c.fill(intersect(roundedRect(band, 29), roundedRect({band.x0, band.y0, band.x1, band.y1 + 40}, 29)),
           verticalGradient(band.y0, shade(palette::kAction, -0.15f), band.y1, shade(palette::kAction, -0.4f)));
    c.fill(roundedRect({band.x0, band.y1 - 3, band.x1, band.y1}, 0), withAlpha(palette::kPanelEdge, 0.9f));
    drawText(c, font, title, {fw * 0.5f, (band.y0 + band.y1) * 0.5f}, heading(50));
    return c;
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

// A faint row of small cells, one in each piece colour, centred on `centre`: a quiet footer.
void drawCellRow(Canvas& c, Point centre) {
    constexpr float kSize = 22, kGap = 10;
    const int n = static_cast<int>(palette::kPieces.size());
    const float width = n * kSize + (n - 1) * kGap;
    Canvas row(static_cast<int>(width) + 2, static_cast<int>(kSize) + 2);
    for (int k = 0; k < n; ++k) {
        const float x = 1 + k * (kSize + kGap);
        paintCell(row, {x, 1, x + kSize, 1 + kSize}, palette::kPieces[static_cast<std::size_t>(k)]);
    }
    c.draw(row, static_cast<int>(centre.x - row.width() * 0.5f), static_cast<int>(centre.y - row.height() * 0.5f),
           0.3f);
}

}  // namespace

Canvas drawTopBar(const Font& font) {
    const float w = layout::kTopW, h = layout::kTopH;
    Canvas c(layout::kTopW, layout::kTopH);
    c.fill(roundedRect({-40, -40, w + 40, h - 4}, 36), verticalGradient(0, shade(palette::kPanel, 0.05f), h,
                                                                       shade(palette::kPanel, -0.12f)));
    c.fill(roundedRect({-40, h - 6, w + 40, h}, 3), Color{0, 0, 0, 0.25f});
    c.fill(roundedRect({-40, h - 8, w + 40, h - 4}, 2), withAlpha(palette::kPanelEdge, 0.9f));
    // Best-score area on the left: a crown above the place of the best label (centred at x 105).
    c.fill(roundedRect({22, 44, 188, 92}, 24), Color{0.02f, 0.03f, 0.15f, 0.45f});
    drawCrown(c, {62, 24}, 15);
    drawText(c, font, "BEST", {122, 25}, caption(17, palette::kGold));
    // A quiet plate behind the score label (centred at x w/2 + 10).
    c.fill(roundedRect({w * 0.5f + 10 - 120, 34, w * 0.5f + 10 + 120, 86}, 26), Color{0.02f, 0.03f, 0.15f, 0.45f});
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
    Canvas c = dialog(layout::kPausePanelW, layout::kPausePanelH, font, "PAUSED");
    const float w = layout::kPausePanelW, h = layout::kPausePanelH;
    // Caption and plate for the score label at (w/2, h/2 + 90), y measured from the bottom.
    const float scoreY = h - (h * 0.5f + 90);
    drawText(c, font, "SCORE", {w * 0.5f, scoreY - 44}, caption(20, palette::kInkDim));
    c.fill(roundedRect({w * 0.5f - 130, scoreY - 28, w * 0.5f + 130, scoreY + 28}, 28), Color{0.02f, 0.03f, 0.15f, 0.5f});
    return c;
}

Canvas drawOverPanel(const Font& font) {
    Canvas c = dialog(layout::kOverPanelW, layout::kOverPanelH, font, "GAME OVER");
    const float w = layout::kOverPanelW, h = layout::kOverPanelH;
    const float scoreY = h - (h * 0.5f + 90);
    const float bestY = h - (h * 0.5f - 50);
    drawText(c, font, "SCORE", {w * 0.5f, scoreY - 46}, caption(20, palette::kInkDim));
    // Just wider than six digits, so the "NEW" mark 150 to the right of the label stands clear.
    const float plateHalf = kScoreGlyphs * layout::kGlyphW * 0.5f + 2;
    c.fill(roundedRect({w * 0.5f - plateHalf, scoreY - 30, w * 0.5f + plateHalf, scoreY + 30}, 16),
           Color{0.02f, 0.03f, 0.15f, 0.5f});
    drawCrown(c, {w * 0.5f - 44, bestY - 40}, 12);
    drawText(c, font, "BEST", {w * 0.5f + 14, bestY - 40}, caption(20, palette::kGold));
    // The best label is drawn at 0.7: its plate keeps the score plate's shape, in proportion.
    const float bestHalf = kScoreGlyphs * layout::kGlyphW * 0.7f * 0.5f + 14;
    c.fill(roundedRect({w * 0.5f - bestHalf, bestY - 22, w * 0.5f + bestHalf, bestY + 22}, 14),
           Color{0.02f, 0.03f, 0.15f, 0.5f});
    // Halfway between the restart button (centred 220 above the bottom) and the body's lower edge.
    drawCellRow(c, {w * 0.5f, h - (220 - layout::kStartBtnH * 0.5f + 10) * 0.5f});
    return c;
}

Canvas drawNewMark(const Font& font) {
    const float w = layout::kNewW, h = layout::kNewH;
    Canvas c(layout::kNewW, layout::kNewH);
    c.fill(roundedRect({2, 4, w - 2, h - 2}, 14), shade(palette::kPieces[0], -0.35f));
    c.fill(roundedRect({2, 2, w - 2, h - 6}, 14), verticalGradient(2, shade(palette::kPieces[0], 0.15f), h - 6,
                                                                   palette::kPieces[0]));
    drawText(c, font, "NEW", {w * 0.5f, h * 0.5f - 2}, {30, palette::kInk, withAlpha(palette::kOutline, 0.6f), 1.5f, 0, 2});
    return c;
}

}  // namespace assetgen

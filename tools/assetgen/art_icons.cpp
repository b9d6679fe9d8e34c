/*
 * Paints the button images in layers: first a raised body, then a pictogram in ink on its face.
 * The face stops 6 pixels above the bottom of the body, so its centre lies 3 pixels above the
 * middle of the canvas, and pictograms are placed by that centre. The round buttons share one
 * body, and the speaker and play triangle are shapes reused at different sizes or places.
 */
#include "art_icons.h"

#include <numbers>

#include "layout.h"
#include "palette.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A raised button body: a darker base under a lit face, like the cells but rounder.
void paintButton(Canvas& c, Box b, float radius, Color base) {
    // The base fills the whole box and the face covers all but its lowest 6 pixels, which stay
    // visible as the dark lip.
    c.fill(roundedRect(b, radius), shade(base, -0.38f));
    const Box face{b.x0, b.y0, b.x1, b.y1 - 6};
    c.fill(roundedRect(face, radius), verticalGradient(face.y0, shade(base, 0.2f), face.y1, shade(base, -0.06f)));
    c.fill(roundedRect({face.x0 + radius * 0.5f, face.y0 + 4, face.x1 - radius * 0.5f, face.y0 + (face.y1 - face.y0) * 0.4f},
                       radius * 0.6f),
           verticalGradient(face.y0, Color{1, 1, 1, 0.28f}, face.y0 + (face.y1 - face.y0) * 0.4f, Color{1, 1, 1, 0.02f}));
}

// The point `c` is neither the middle of the bounds nor the centre of area: the back edge lies
// 0.42 of the size to its left and the tip 0.55 to its right.
Shape playTriangle(Point c, float size) {
    return polygon({{c.x - size * 0.42f, c.y - size * 0.5f}, {c.x + size * 0.55f, c.y}, {c.x - size * 0.42f, c.y + size * 0.5f}},
                   size * 0.08f);
}

// The box runs 0.04 of `s` into the cone so that no seam shows. Everything lies between 0.5 left
// and 0.05 right of `c`, which is therefore near the cone's mouth.
Shape speaker(Point c, float s) {
    const Shape box = roundedRect({c.x - s * 0.5f, c.y - s * 0.2f, c.x - s * 0.22f, c.y + s * 0.2f}, s * 0.04f);
    const Shape cone = polygon({{c.x - s * 0.26f, c.y - s * 0.2f}, {c.x + s * 0.05f, c.y - s * 0.45f},
                                {c.x + s * 0.05f, c.y + s * 0.45f}, {c.x - s * 0.26f, c.y + s * 0.2f}},
                               s * 0.03f);
    return unite(box, cone);
}

Canvas roundButton(Color base) {
    Canvas c(layout::kRoundBtn, layout::kRoundBtn);
    paintButton(c, {2, 2, layout::kRoundBtn - 2.0f, layout::kRoundBtn - 2.0f}, 34, base);
    return c;
}

// Centre of a round button's face (the face sits above the darker base).
constexpr Point kRoundFace{layout::kRoundBtn * 0.5f, layout::kRoundBtn * 0.5f - 3};

}  // namespace

Canvas drawStartButton() {
    Canvas c(layout::kStartBtnW, layout::kStartBtnH);
    const float w = layout::kStartBtnW, h = layout::kStartBtnH;
    paintButton(c, {2, 2, w - 2, h - 2}, (h - 4) * 0.5f, palette::kPlay);
    // At size 44 the triangle's centre of area is about 4 pixels left of its anchor, so the shift
    // of 4 balances it on the button. This shadow goes down first, 2 pixels below the ink.
    c.fill(playTriangle({w * 0.5f + 4, h * 0.5f - 3}, 44), Color{0, 0, 0, 0.18f});
    c.fill(playTriangle({w * 0.5f + 4, h * 0.5f - 5}, 44), palette::kInk);
    return c;
}

Canvas drawPauseButton() {
    const float s = layout::kPauseBtn;
    Canvas c(layout::kPauseBtn, layout::kPauseBtn);
    paintButton(c, {2, 2, s - 2, s - 2}, 24, palette::kAction);
    // Each bar is 12 wide, leaving a gap of 8. Running from 21 above to 15 below the middle
    // centres them on the face.
    for (float dx : {-10.0f, 10.0f})
        c.fill(roundedRect({s * 0.5f + dx - 6, s * 0.5f - 21, s * 0.5f + dx + 6, s * 0.5f + 15}, 4), palette::kInk);
    return c;
}

Canvas drawRestartButton() {
    Canvas c = roundButton(palette::kWarm);
    const Point p = kRoundFace;
    // The arrow head's tip repeats this radius, 26, and the cosine and sine of 0.35 pi (0.454 and
    // 0.891), so change them together.
    c.fill(arc(p, 26, 10, kPi * 0.35f, kPi * 2.0f), palette::kInk);
    // Arrow head at the open end of the arc, pointing along the turn.
    const Point tip{p.x + 26 * 0.454f, p.y - 26 * 0.891f};
    c.fill(polygon({{tip.x - 14, tip.y - 12}, {tip.x + 12, tip.y - 2}, {tip.x - 6, tip.y + 16}}, 1.5f), palette::kInk);
    return c;
}

Canvas drawSoundOnButton() {
    Canvas c = roundButton(palette::kAction);
    const Point p{kRoundFace.x - 6, kRoundFace.y};
    c.fill(speaker(p, 56), palette::kInk);
    // Both waves share a centre just right of the cone's mouth, which ends 2.8 pixels past `p` at
    // size 56.
    c.fill(arc({p.x + 4, p.y}, 16, 6, -kPi * 0.3f, kPi * 0.3f), palette::kInk);
    c.fill(arc({p.x + 4, p.y}, 28, 6, -kPi * 0.3f, kPi * 0.3f), palette::kInk);
    return c;
}

Canvas drawSoundOffButton() {
    Canvas c = roundButton(palette::kMuted);
    const Point p{kRoundFace.x - 10, kRoundFace.y};
    c.fill(speaker(p, 56), palette::kInk);
    const Point x{p.x + 30, p.y};
    // The arms start 21 pixels right of `p`, clear of the cone.
    c.fill(capsule({x.x - 9, x.y - 9}, {x.x + 9, x.y + 9}, 3.5f), palette::kInk);
    c.fill(capsule({x.x - 9, x.y + 9}, {x.x + 9, x.y - 9}, 3.5f), palette::kInk);
    return c;
}

Canvas drawVideoButton() {
    const float s = layout::kVideoBtn;
    Canvas c(layout::kVideoBtn, layout::kVideoBtn);
    paintButton(c, {2, 2, s - 2, s - 2}, 24, palette::kWarm);
    // A small screen on a stand with a play triangle, and a gold "+" badge for the reward.
    const Box screen{16, 20, s - 16, s - 28};
    c.fill(roundedRect(screen, 7), palette::kInk);
    c.fill(roundedRect({screen.x0 + 5, screen.y0 + 5, screen.x1 - 5, screen.y1 - 5}, 4), shade(palette::kWarm, -0.45f));
    c.fill(playTriangle({s * 0.5f + 1, (screen.y0 + screen.y1) * 0.5f}, 17), palette::kInk);
    c.fill(roundedRect({s * 0.5f - 12, screen.y1 + 3, s * 0.5f + 12, screen.y1 + 7}, 2), palette::kInk);
    const Point badge{s - 18, 18};
    c.fill(circle(badge, 13), shade(palette::kGold, -0.3f));
    // Being 1 pixel smaller and 1 higher, the gold disc meets the dark one at the top and leaves a
    // 2-pixel rim at the bottom. The plus is centred on this raised disc.
    c.fill(circle({badge.x, badge.y - 1}, 12), palette::kGold);
    c.fill(roundedRect({badge.x - 7, badge.y - 3, badge.x + 7, badge.y + 1}, 1.5f), palette::kOutline);
    c.fill(roundedRect({badge.x - 2, badge.y - 8, badge.x + 2, badge.y + 6}, 1.5f), palette::kOutline);
    return c;
}

}  // namespace assetgen

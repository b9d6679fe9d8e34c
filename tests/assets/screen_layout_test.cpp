// The layout formulas of the play screen and the overlays, computed with the real image sizes at
// the 750 x 1334 design size: everything on screen, inside its panel, and nothing overlapping.
#include <string>
#include <vector>

#include "asset_support.h"
#include "pavoTetris.h"

namespace assettest {
namespace {

constexpr float kScreenW = 750, kScreenH = 1334;
constexpr float kGlyphW = 31, kGlyphH = 35;
// At 31 px a glyph this makes a label 186 px wide at scale 1.
constexpr int kLongestScore = 6;  // digits a score label must hold without touching its neighbours

// A named box with y growing upwards, (x0, y0) being its lower left corner. Its coordinates may
// belong to the screen, a panel or a bar, so two areas can be compared only when they share an
// origin.
struct Area {
    std::string what;
    float x0, y0, x1, y1;
};

// Scales about the centre, so the middle stays at `c` whatever the scale.
Area centred(std::string what, engine::Vec2 c, engine::Size s, float scale = 1) {
    return {std::move(what), c.x - s.width * scale * 0.5f, c.y - s.height * scale * 0.5f,
            c.x + s.width * scale * 0.5f, c.y + s.height * scale * 0.5f};
}

// Reserves the full six glyphs whatever the score: 186 x 35 at scale 1, or 130.2 x 24.5 at 0.7.
Area label(std::string what, engine::Vec2 c, float scale) {
    return centred(std::move(what), c, {kGlyphW * kLongestScore, kGlyphH}, scale);
}

// Checks each side on its own, so a failure names the side that sticks out. A margin of 0 lets the
// edges touch.
void expectInside(const Area& inner, const Area& outer, float margin) {
    EXPECT_GE(inner.x0, outer.x0 + margin) << inner.what << " leaves " << outer.what << " on the left";
    EXPECT_LE(inner.x1, outer.x1 - margin) << inner.what << " leaves " << outer.what << " on the right";
    EXPECT_GE(inner.y0, outer.y0 + margin) << inner.what << " leaves " << outer.what << " at the bottom";
    EXPECT_LE(inner.y1, outer.y1 - margin) << inner.what << " leaves " << outer.what << " at the top";
}

// Takes each pair once. Boxes are apart when one axis separates them, and a shared edge does not
// count as an overlap.
void expectApart(const std::vector<Area>& areas) {
    for (std::size_t a = 0; a < areas.size(); ++a)
        for (std::size_t b = a + 1; b < areas.size(); ++b) {
            const Area &p = areas[a], &q = areas[b];
            EXPECT_TRUE(p.x1 <= q.x0 || q.x1 <= p.x0 || p.y1 <= q.y0 || q.y1 <= p.y0)
                << p.what << " overlaps " << q.what;
        }
}

// The size of the whole image file, transparent margins included. A file that does not decode has
// already failed the test in decodeResource and yields an empty image's size.
engine::Size imageSize(const std::string& file) {
    const engine::Image image = decodeResource(file);
    return {static_cast<float>(image.width), static_cast<float>(image.height)};
}

// The dark plate drawn round a point of a panel (y up), found from its pixels: from the point
// outwards until the level is halfway back to the panel's own at `body` on the same row.
Area plateAround(const engine::Image& panel, engine::Vec2 at, int body) {
    // Points are given with y up but pixel rows count from the top, so y 0 in a panel 100 high is
    // row 99.
    const int cx = static_cast<int>(at.x), cy = panel.height - 1 - static_cast<int>(at.y);
    // `body` must be a column that shows the bare panel on this row. If it fell on the plate too,
    // the threshold would equal the plate's own level and the walk would stop at once.
    const float half = (luminance(pixel(panel, cx, cy)) + luminance(pixel(panel, body, cy))) * 0.5f;
    // The bounds come first so that pixel() is never asked for a point outside the image; a plate
    // that runs to the border ends there.
    auto onPlate = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < panel.width && y < panel.height && luminance(pixel(panel, x, y)) < half;
    };
    // The four walks follow one row and one column through the point, so the point has to sit
    // where both cross the plate without interruption. The starting pixel itself is taken as plate
    // untested.
    int x0 = cx, x1 = cx, top = cy, bottom = cy;
    while (onPlate(x0 - 1, cy)) --x0;
    while (onPlate(x1 + 1, cy)) ++x1;
    while (onPlate(cx, top - 1)) --top;
    while (onPlate(cx, bottom + 1)) ++bottom;
    // Turns inclusive pixel indexes into edges, with y up again. In a panel 100 high, rows 20 to
    // 59 become y 40 to 80, which is 40 high like the rows.
    return {"the score plate", float(x0), float(panel.height - 1 - bottom), float(x1 + 1),
            float(panel.height - top)};
}

// The box of a decoded image's pixels with alpha of at least `alpha` (y up, image pixels).
Area drawnArea(std::string what, const engine::Image& image, int x0, int y0, int w, int h, float alpha) {
    // Starts inside out so that the first matching pixel sets all four sides. If none reaches
    // `alpha`, the box is returned in this inverted state.
    Area a{std::move(what), 1e9f, 1e9f, -1e9f, -1e9f};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (pixel(image, x0 + x, y0 + y).a < alpha) continue;
            // The result is measured from the lower left corner of the w x h region, not of the
            // whole image. A pixel covers a full unit, so column x reaches from x to x + 1 and the
            // top row ends at h.
            a = {a.what, std::min(a.x0, float(x)), std::min(a.y0, float(h - 1 - y)), std::max(a.x1, float(x + 1)),
                 std::max(a.y1, float(h - y))};
        }
    return a;
}

// Where an atlas frame has visible ink, in the coordinates of a node that shows it centred on `at`.
Area drawnFrame(std::string what, const std::string& name, engine::Vec2 at) {
    // Decoded once and kept for later calls, since the same atlas serves each frame asked for.
    static const engine::Image atlas = decodeResource("res/all_image.png");
    const engine::SpriteFrame* f = engine::Stage::get().atlases().find(name);
    // A missing frame gives an empty box at the origin without failing here; it is left to the
    // caller's layout checks to notice.
    if (!f) return {std::move(what), 0, 0, 0, 0};
    const engine::Rect r = f->rect;
    // Uses the frame's rectangle as the size it is drawn at, which holds while frames are neither
    // trimmed nor rotated. Pixels under half opacity, such as a faint glow, are not counted as
    // ink.
    const Area ink = drawnArea(what, atlas, static_cast<int>(r.minX()), static_cast<int>(r.minY()),
                               static_cast<int>(r.size.width), static_cast<int>(r.size.height), 0.5f);
    // Finds the node's lower left corner from its centre, then shifts the ink box from frame to
    // node coordinates.
    const float left = at.x - r.size.width * 0.5f, bottom = at.y - r.size.height * 0.5f;
    return {ink.what, left + ink.x0, bottom + ink.y0, left + ink.x1, bottom + ink.y1};
}

// The opaque body of a panel image (its shadow and any transparent margin left out).
Area panelBody(const engine::Image& panel) {
    // The alpha limit of 0.95 is what separates the body from a soft shadow; lowering it would let
    // the shadow widen the box and loosen the checks made against it.
    return drawnArea("the panel's body", panel, 0, 0, panel.width, panel.height, 0.95f);
}

class ScreenLayout : public AtlasTest {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests below can rely on
    // the atlas frames.
    void SetUp() override { ASSERT_TRUE(loaded); }
    // Read anew for each test, because GoogleTest builds a fresh fixture object every time.
    const engine::Size board = imageSize("res/bg_tetris.png");
    const engine::Vec2 boardPos{kScreenW * 0.5f, kScreenH * 0.5f};
    // With a board 742 high, the top is at 667 + 371 = 1038 and the bottom at 296.
    float boardTop() const { return boardPos.y + board.height * 0.5f; }
    float boardBottom() const { return boardPos.y - board.height * 0.5f; }
};

// Where a piece of a type rests in a tray slot, relative to the slot's base position.
engine::Vec2 trayCorrection(int type, int slot) {
    // The first match wins. The horizontal five-cell case moves 40 outwards in slots 1 and 3, away
    // from the middle slot, and stays put in slot 2.
    if (type == TETRIS_BAR_V4) return {0, -10};
    if (type == TETRIS_BAR_H5) return {slot == 1 ? -40.0f : slot == 3 ? 40.0f : 0.0f, 0};
    // These are raw TetrisType values, so renumbering that enum would silently move the correction
    // to other pieces.
    for (int t : {2, 5, 9, 10, 11})
        if (type == t) return {0, -20};
    return {0, 0};
}

// The box round a tray piece's cells as drawn at its tray scale.
Area trayPiece(int type, int slot, engine::Vec2 centre) {
    const auto t = static_cast<TetrisType>(type);
    const float s = pavoTetris::trayScaleOf(t);
    // Slot 2 is the middle one and its neighbours lie 200 to either side: slot 1 is at -200, slot
    // 3 at +200.
    const engine::Vec2 at = centre + engine::Vec2((slot - 2) * 200.0f, 0) + trayCorrection(type, slot);
    Area box{"piece " + std::to_string(type) + " in slot " + std::to_string(slot), 1e9f, 1e9f, -1e9f, -1e9f};
    // Grows the box cell by cell; pitch and cell size shrink together. At a scale of 0.5 a step of
    // one column is 36.5 px and a cell 35.5 px wide, leaving a gap of 1. An empty path would leave
    // the box inside out.
    for (engine::Vec2 d : pavoTetris::pathOfType(t)) {
        const Area cell = centred("", at + engine::Vec2(d.x * 73 * s, d.y * 72.6f * s), {71, 71}, s);
        box = {box.what, std::min(box.x0, cell.x0), std::min(box.y0, cell.y0), std::max(box.x1, cell.x1),
               std::max(box.y1, cell.y1)};
    }
    return box;
}

TEST_F(ScreenLayout, BoardAndTrayFitOnTheScreenAndTheTrayHoldsEveryPieceInEverySlot) {
    const Area screen{"the screen", 0, 0, kScreenW, kScreenH};
    expectInside(centred("the board", boardPos, board), screen, 0);
    const engine::Size tray = imageSize("res/bottom_tetris.png");
    // The tray hangs 15 below the board, whose bottom is at 296 for a height of 742. A tray of 260
    // then reaches down to y 21, still on the screen.
    EXPECT_LE(tray.height, 260);
    const engine::Vec2 trayPos{boardPos.x, boardBottom() - tray.height * 0.5f - 15};
    const Area trayArea = centred("the tray", trayPos, tray);
    expectInside(trayArea, screen, 0);
    for (int type = 1; type <= 11; ++type)
        for (int slot = 1; slot <= 3; ++slot) expectInside(trayPiece(type, slot, trayPos), trayArea, 4);
    // Tries each ordered pair of types in slots 1 and 2, then in 2 and 3. Order matters because
    // both the shape and the correction depend on the side a piece is on.
    for (int left = 1; left <= 11; ++left)
        for (int right = 1; right <= 11; ++right)
            for (int slot = 1; slot <= 2; ++slot)
                expectApart({trayPiece(left, slot, trayPos), trayPiece(right, slot + 1, trayPos)});
}

// The plate the board layer puts under a tray piece, centred on the piece's cells.
Area trayCard(int type, int slot, engine::Vec2 centre, engine::Size plate) {
    const Area piece = trayPiece(type, slot, centre);
    // Uses the middle of the drawn cells rather than the slot's base position, because a piece's
    // path need not be balanced about its origin.
    const engine::Vec2 middle{(piece.x0 + piece.x1) * 0.5f, (piece.y0 + piece.y1) * 0.5f};
    return centred("the plate of piece " + std::to_string(type) + " in slot " + std::to_string(slot), middle, plate);
}

TEST_F(ScreenLayout, EveryTrayPieceSitsOnAPlateOfItsOwnInsideTheTray) {
    const engine::Size tray = imageSize("res/bottom_tetris.png");
    const engine::Vec2 trayPos{boardPos.x, boardBottom() - tray.height * 0.5f - 15};
    const Area trayArea = centred("the tray", trayPos, tray);
    const engine::Size plate = sizeOf("res/tray_card.png");
    for (int type = 1; type <= 11; ++type) {
        for (int slot = 1; slot <= 3; ++slot) {
            // The piece keeps 6 px of plate visible on each side, while the plate itself may touch
            // the tray's edge.
            expectInside(trayPiece(type, slot, trayPos), trayCard(type, slot, trayPos, plate), 6);
            expectInside(trayCard(type, slot, trayPos, plate), trayArea, 0);
        }
    }
    // Repeats the neighbour check with plates: they can be wider than the pieces on them, so
    // pieces that stay apart do not prove that their plates do.
    for (int left = 1; left <= 11; ++left)
        for (int right = 1; right <= 11; ++right)
            for (int slot = 1; slot <= 2; ++slot)
                expectApart({trayCard(left, slot, trayPos, plate), trayCard(right, slot + 1, trayPos, plate)});
}

TEST_F(ScreenLayout, TopBarHoldsBestScoreScoreAndPauseButtonApart) {
    const engine::Size bar = sizeOf("res/bg_top.png");
    EXPECT_EQ(bar.width, kScreenW) << "drawn at scale 1 on the design width";
    const Area barArea{"the top bar", 0, 0, bar.width, bar.height};
    const engine::Size pause = sizeOf("res/btn_pause.png");
    // Positions are relative to the bar's lower left corner. The best score spans x 39.9 to 170.1
    // and the score 292 to 478, even with six digits.
    const std::vector<Area> parts = {
        label("the best score", {105, bar.height * 0.5f - 2}, 0.7f),
        label("the score", {bar.width * 0.5f + 10, bar.height * 0.5f}, 1),
        centred("the pause button", {bar.width - pause.width, bar.height * 0.5f}, pause),
    };
    for (const Area& part : parts) expectInside(part, barArea, 4);
    expectApart(parts);
}

TEST_F(ScreenLayout, VideoPanelSitsBetweenTheBoardAndTheTopBar) {
    const engine::Size panel = sizeOf("res/bg_video.png");
    // The middle of the panel's right edge, flush with the screen's right side. Sitting 60 above
    // the board's top, the panel may be at most 120 high before it covers the board.
    const engine::Vec2 anchorAt{kScreenW, boardTop() + 60};
    const Area panelArea{"the video panel", anchorAt.x - panel.width, anchorAt.y - panel.height * 0.5f, anchorAt.x,
                         anchorAt.y + panel.height * 0.5f};
    EXPECT_GE(panelArea.y0, boardTop()) << "the video panel covers the board";
    EXPECT_LE(panelArea.y1, kScreenH - sizeOf("res/bg_top.png").height) << "the video panel reaches the top bar";
    // Placed in the panel's own coordinates, hence the comparison with a box that starts at 0, 0
    // instead of panelArea.
    const Area button = centred("the video button", {panel.width * 0.3f, panel.height * 0.5f}, sizeOf("res/btn_video.png"));
    expectInside(button, {"the video panel", 0, 0, panel.width, panel.height}, 2);
}

TEST_F(ScreenLayout, OverlayPanelsHoldTheirButtonsAndLabelsBelowTheirHeadings) {
    // Builds the parts from the panel's size, with the origin at its lower left corner. Button
    // heights are fixed distances from the bottom, while the score follows the middle, so a change
    // of panel height shifts them against each other.
    auto pauseParts = [](engine::Size p) {
        return std::vector<Area>{
            centred("resume", {p.width * 0.5f, 250}, sizeOf("res/btn_start.png")),
            centred("sound on", {p.width * 0.5f + 130, 120}, sizeOf("res/btn_music_on.png")),
            centred("restart", {p.width * 0.5f - 130, 120}, sizeOf("res/btn_music_restart.png")),
            label("the score", {p.width * 0.5f, p.height * 0.5f + 90}, 1),
        };
    };
    // The NEW mark is measured by its ink and not its frame, as it stands close to the score and a
    // transparent margin would be reported as an overlap.
    auto overParts = [](engine::Size p) {
        const engine::Vec2 score{p.width * 0.5f, p.height * 0.5f + 90};
        return std::vector<Area>{
            centred("restart", {p.width * 0.5f, 220}, sizeOf("res/btn_start.png")),
            label("the score", score, 1),
            drawnFrame("the NEW mark", "res/NEW.png", score + engine::Vec2(150, 0)),
            label("the best score", {p.width * 0.5f, p.height * 0.5f - 50}, 0.7f),
        };
    };
    const engine::Image pausePanel = decodeResource("res/bg_pause.png"), overPanel = decodeResource("res/bg_over.png");
    ASSERT_GT(pausePanel.width, 0);
    ASSERT_GT(overPanel.width, 0);
    EXPECT_EQ(sizeOf("res/btn_music_off.png"), sizeOf("res/btn_music_on.png")) << "the two sound buttons swap in place";
    struct Case {
        const char* name;
        // Refers to the images decoded above, which outlive the cases; a temporary image here
        // would leave the reference dangling.
        const engine::Image& panel;
        std::vector<Area> parts;
    };
    auto size = [](const engine::Image& i) { return engine::Size(float(i.width), float(i.height)); };
    const Case cases[] = {{"pause", pausePanel, pauseParts(size(pausePanel))},
                          {"game over", overPanel, overParts(size(overPanel))}};
    constexpr float kHeading = 96;  // the heading band drawn along the top of each panel's body
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel's centre is 80 above the screen's middle, at y 747. That leaves 587 above it,
        // so a panel up to 1174 high fits.
        expectInside(centred("the panel", {kScreenW * 0.5f, kScreenH * 0.5f + 80}, size(c.panel)),
                     {"the screen", 0, 0, kScreenW, kScreenH}, 0);
        Area below = panelBody(c.panel);
        // Lowers the top by the heading band, so that a part reaching into the heading fails as
        // leaving at the top.
        below = {"the panel below its heading", below.x0, below.y0, below.x1, below.y1 - kHeading};
        for (const Area& part : c.parts) expectInside(part, below, 12);
        expectApart(c.parts);
    }
}

TEST_F(ScreenLayout, GameOverPanelWrapsItsContentAndCentresTheScoreWithItsNewMark) {
    const engine::Image panel = decodeResource("res/bg_over.png");
    ASSERT_GT(panel.width, 0);
    const engine::Vec2 score{panel.width * 0.5f, panel.height * 0.5f + 90};
    const Area body = panelBody(panel);
    // Column 40 supplies the bare panel's level for finding the plate, so it must stay left of the
    // plate when the image is redrawn.
    const Area plate = plateAround(panel, score, 40);
    const Area restart = centred("restart", {panel.width * 0.5f, 220}, sizeOf("res/btn_start.png"));
    const Area mark = drawnFrame("the NEW mark", "res/NEW.png", score + engine::Vec2(150, 0));
    // No dead band: from the heading to the score's caption and plate, and below the button.
    EXPECT_LE(body.y1 - 96 - plate.y1, 90) << "empty band under the heading";
    // Both values are in panel coordinates, so the difference is the space between the button's
    // frame and the lower edge of the opaque body.
    EXPECT_LE(restart.y0 - body.y0, 40) << "empty band under the restart button";
    // The score and its mark are one group, centred on the panel like the score itself.
    EXPECT_NEAR((mark.x0 + mark.x1) * 0.5f, panel.width * 0.5f, 1.0f);
    EXPECT_NEAR((plate.x0 + plate.x1) * 0.5f, panel.width * 0.5f, 1.0f);
    EXPECT_GE(mark.y0, plate.y1 - 2) << "the mark sits on the plate, not over the digits";
    // Together with the check above, the mark's lower edge may lie from 2 below to 12 above the
    // plate's upper edge.
    EXPECT_LE(mark.y0, plate.y1 + 12) << "the mark belongs to the score below it";
}

TEST_F(ScreenLayout, GameOverScorePlateHoldsTheLongestScoreAndLeavesTheNewMarkClear) {
    const engine::Image panel = decodeResource("res/bg_over.png");
    ASSERT_GT(panel.width, 0);
    const engine::Vec2 score{panel.width * 0.5f, panel.height * 0.5f + 90};
    const Area plate = plateAround(panel, score, 40);
    // The whole 186 x 35 label has to fit, so a plate narrowed to suit shorter scores fails here.
    expectInside(label("the score", score, 1), plate, 0);
    const Area mark = drawnFrame("the NEW mark", "res/NEW.png", score + engine::Vec2(150, 0));
    expectApart({label("the score", score, 1), mark});
}

TEST_F(ScreenLayout, TopBarPlatesStandOnOneLine) {
    static const engine::Image atlas = decodeResource("res/all_image.png");
    const engine::Rect r = frame("res/bg_top.png").rect;
    const int x0 = static_cast<int>(r.minX()), y0 = static_cast<int>(r.minY());
    // Copies the bar out of the atlas into an image of its own. plateAround then flips y by the
    // bar's height and stops at the bar's edges instead of running on into a neighbouring frame.
    engine::Image bar{static_cast<int>(r.size.width), static_cast<int>(r.size.height), {}};
    for (int y = 0; y < bar.height; ++y) {
        // The start of this row in the atlas, at four bytes a pixel: with an atlas 100 wide,
        // column 20 of row 10 is at byte (1000 + 20) * 4 = 4080.
        const auto row = atlas.rgba.begin() + ((static_cast<std::size_t>(y0 + y) * atlas.width) + x0) * 4;
        bar.rgba.insert(bar.rgba.end(), row, row + static_cast<std::ptrdiff_t>(bar.width) * 4);
    }
    // Column 200 serves both searches as bare bar: it lies between the best score's label, which
    // ends at 170.1, and the score's, which starts at 292.
    const Area best = plateAround(bar, {105, bar.height * 0.5f - 2}, 200);
    const Area score = plateAround(bar, {bar.width * 0.5f + 10, bar.height * 0.5f}, 200);
    // The two labels are centred 2 px apart in height, yet their plates have to line up to within
    // 1 px, so the plates are compared and not the labels.
    EXPECT_NEAR(best.y0, score.y0, 1.0f) << "the plates' lower edges";
    EXPECT_NEAR(best.y1, score.y1, 1.0f) << "the plates' upper edges";
    expectInside(label("the best score", {105, bar.height * 0.5f - 2}, 0.7f), best, 0);
}

}  // namespace
}  // namespace assettest

// The cell-centre formula, applied to the board image's real size, lands on the wells drawn in it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "asset_support.h"

namespace assettest {
namespace {

// Mean of the colour channels: blending is done on these values, so they fall linearly over an edge.
float level(const engine::Image& image, int x, int y) {
    const Rgba c = pixel(image, x, y);
    return (c.r + c.g + c.b) / 3.0f;
}

// Finds where the profile leaves the well, walking from `from` by `step` (+1/-1) along x or y,
// interpolated between pixel centres at the level halfway between well and panel.
float edge(const engine::Image& image, int fx, int fy, int dx, int dy, float threshold) {
    int x = fx, y = fy;
    for (int n = 0; n < 60; ++n) {
        const int nx = x + dx, ny = y + dy;
        const float a = level(image, x, y), b = level(image, nx, ny);
        if (b >= threshold) {
            const float t = (threshold - a) / (b - a);
            return (dx ? x : y) + 0.5f + t * (dx ? dx : dy);
        }
        x = nx;
        y = ny;
    }
    return NAN;
}

TEST(BoardWells, CellCentresLandWithinHalfAPointOfEveryDrawnWell) {
    const engine::Image board = decodeResource("res/bg_tetris.png");
    ASSERT_GT(board.width, 0);
    const engine::Vec2 position{375, 667};  // the board's place on a phone at the design size
    const engine::Vec2 corner = position - engine::Vec2(board.width * 0.5f, board.height * 0.5f);
    const engine::Vec2 origin = corner + engine::Vec2(42.5f, 44.5f);
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            const engine::Vec2 centre = origin + engine::Vec2(i * 73.0f, j * 72.6f);
            // Into image pixels: x from the left edge, y from the top row.
            const float ix = centre.x - corner.x, iy = board.height - (centre.y - corner.y);
            const int px = static_cast<int>(ix), py = static_cast<int>(iy);
            const float well = level(board, px, py);
            const float panel = level(board, static_cast<int>(ix + 36.5f), py);
            ASSERT_GT(panel - well, 0.05f) << "well " << i << "," << j << " does not stand out";
            const float threshold = (well + panel) * 0.5f;
            const float left = edge(board, px, py, -1, 0, threshold), right = edge(board, px, py, 1, 0, threshold);
            const float top = edge(board, px, py, 0, -1, threshold), bottom = edge(board, px, py, 0, 1, threshold);
            EXPECT_NEAR((left + right) * 0.5f, ix, 0.5f) << "well " << i << "," << j;
            EXPECT_NEAR((top + bottom) * 0.5f, iy, 0.5f) << "well " << i << "," << j;
            EXPECT_NEAR(right - left, 71.0f, 1.0f) << "well " << i << "," << j;
            EXPECT_NEAR(bottom - top, 71.0f, 1.0f) << "well " << i << "," << j;
        }
}

float contrastRatio(Rgba p, Rgba q) {
    const float lp = luminance(p), lq = luminance(q);
    return (std::max(lp, lq) + 0.05f) / (std::min(lp, lq) + 0.05f);
}

TEST(BoardWells, EveryWellStandsOutFromTheGridLinesRoundIt) {
    const engine::Image board = decodeResource("res/bg_tetris.png");
    ASSERT_EQ(board.width, 742);
    // Well (i, j) spans x 7 + 73 i .. 78 + 73 i; rows from the bottom at a pitch of 72.6.
    auto centreY = [&](int j) { return static_cast<int>(board.height - (44.5f + 72.6f * j)); };
    float weakest = 1e9f;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            const int cx = 42 + 73 * i, cy = centreY(j);
            const Rgba well = pixel(board, cx, cy);
            // The line to the right (2 px wide) and the brightest pixel of the line above.
            std::vector<Rgba> lines;
            if (i < 9) lines.push_back(pixel(board, 79 + 73 * i, cy));
            if (j < 9) {
                Rgba best = well;
                for (int y = centreY(j + 1) + 30; y < cy - 30; ++y)
                    if (luminance(pixel(board, cx, y)) > luminance(best)) best = pixel(board, cx, y);
                lines.push_back(best);
            }
            for (const Rgba& line : lines) {
                const float ratio = contrastRatio(well, line);
                weakest = std::min(weakest, ratio);
                EXPECT_GE(ratio, 2.0f) << "well " << i << "," << j;
                EXPECT_GT(luminance(line), luminance(well)) << "a well is darker than its lines";
            }
        }
    std::printf("weakest well against its grid lines: %.2f:1\n", weakest);
}

}  // namespace
}  // namespace assettest

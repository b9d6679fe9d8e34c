// A frame that changes shape while the game runs (a turned phone, a toolbar shown or hidden): the
// game is laid out again as a launch in the new frame lays it out, and nothing of the game changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AppDelegate.h"
#include "game_fixture.h"
#include "pavoGameUtil.h"
#include "pavoOverLayer.h"
#include "pavoPauseLayer.h"
#include "pavoUserData.h"
#include "engine/assets.h"
#include "engine/render.h"
#include "engine/settings.h"
#include "engine/stage.h"
#include "engine/view.h"

namespace {

using Entries = std::vector<engine::SettingsStore::Entry>;

constexpr float kTolerance = 0.01f;  // design points

bool near(float a, float b) { return std::fabs(a - b) <= kTolerance; }

// A quad as drawn, kept past the stage that drew it: its texture by size, not by address.
struct Drawn {
    int textureWidth = 0, textureHeight = 0;
    engine::Quad quad;
};

std::vector<Drawn> drawnNow() {
    std::vector<Drawn> drawn;
    for (engine::Quad quad : engine::Stage::get().buildDrawList()) {
        const engine::Texture* texture = std::exchange(quad.texture, nullptr);
        drawn.push_back({texture ? texture->width() : 0, texture ? texture->height() : 0, quad});
    }
    return drawn;
}

// Two quads draw the same: the same texels of a texture of the same size, in the same place.
bool sameQuad(const Drawn& x, const Drawn& y) {
    const engine::Quad& a = x.quad;
    const engine::Quad& b = y.quad;
    const engine::Affine& p = a.transform;
    const engine::Affine& q = b.transform;
    return x.textureWidth == y.textureWidth && x.textureHeight == y.textureHeight && a.source == b.source &&
           a.rotated == b.rotated && a.color == b.color && near(a.opacity, b.opacity) &&
           near(a.size.width, b.size.width) && near(a.size.height, b.size.height) && near(p.a, q.a) &&
           near(p.b, q.b) && near(p.c, q.c) && near(p.d, q.d) && near(p.tx, q.tx) && near(p.ty, q.ty);
}

std::string describe(const Drawn& drawn) {
    const engine::Quad& quad = drawn.quad;
    std::ostringstream out;
    out << "quad " << quad.size.width << "x" << quad.size.height << " of a " << drawn.textureWidth << "x"
        << drawn.textureHeight << " texture at " << quad.transform.tx << "," << quad.transform.ty << " scale "
        << quad.transform.a << "," << quad.transform.d;
    return out.str();
}

// The quads of `drawn` that have no match in `expected`, and the reverse: the pictures are the same
// when both are empty, whatever order the quads come in.
std::vector<std::string> unmatched(const std::vector<Drawn>& drawn, std::vector<Drawn> expected) {
    std::vector<std::string> left;
    for (const Drawn& quad : drawn) {
        auto found = std::find_if(expected.begin(), expected.end(), [&](const Drawn& e) { return sameQuad(quad, e); });
        if (found == expected.end()) left.push_back("drawn, not expected: " + describe(quad));
        else expected.erase(found);
    }
    for (const Drawn& quad : expected) left.push_back("expected, not drawn: " + describe(quad));
    return left;
}

class RelayoutTest : public InProcessGameTest {
protected:
    // A launch as a host makes it, in a frame of `frame` pixels with `stored` in the store and the
    // wall clock pinned, so that two launches deal the same pieces; returns once the game runs.
    pavoGameScene* launchIn(engine::Size frame, const Entries& stored) {
        TearDown();
        SetUp();
        engine::Stage& stage = engine::Stage::get();
        stage.setSettings(engine::makeMemoryStore(stored));
        stage.setWallClock([](long& s, long& u) {
            s = 1700000000;
            u = 5;
        });
        EXPECT_TRUE(launchInView(frame));
        advanceFrames(3);
        return adoptRunningGame();
    }

    // What the host does when its surface takes a new shape.
    static void changeFrame(engine::Size frame) {
        engine::Stage::get().getView()->setFrameSize(frame.width, frame.height);
        engine::Stage::get().changeFrame(frame);
    }

    static Entries stored() { return engine::Stage::get().settings().entries(); }

    // Row 0 full but for (0, 0); singles in the tray, so a drop on (0, 0) clears the row.
    static Entries aRowOneCellShort() {
        engine::Stage::get().setSettings(engine::makeMemoryStore());
        storeRow(0, {0});
        storeTray(TETRIS_SINGLE, TETRIS_SINGLE, TETRIS_CORNER_SMALL);
        pavoUserData::setScore(40);
        pavoUserData::setLastScore(40);
        return stored();
    }

    // Drops a single on (0, 0), which starts the row's clear, and then picks up slot 2 by touch.
    void clearTheRowAndHoldAPiece() {
        dropSlot(1, 0, 0);
        advance(0.3);
        pavoTetris* piece = traySlot(2);
        ASSERT_NE(piece, nullptr);
        engine::Stage::get().touch(engine::TouchPhase::Began, layer()->convertToWorldSpace(piece->getPosition()));
        engine::Stage::get().touch(engine::TouchPhase::Moved, layer()->convertToWorldSpace(layer()->getSmallPos(5, 5)));
        ASSERT_TRUE(layer()->isHolding());
    }
};

// A turn both ways, a toolbar-sized change of height and a pad's shape (where the board stands
// higher): each relayout, in the middle of a clear with a piece held, ends in the store a game
// without it ends in, and draws what a launch at the new shape draws.
TEST_F(RelayoutTest, TheGameIsLaidOutAsALaunchAtTheNewShapeAndNothingChanges) {
    struct Case {
        engine::Size from, to;
    };
    const std::vector<Case> cases = {
        {{750, 1334}, {1170, 2532}},   // a tall phone's shape
        {{1170, 2532}, {750, 1334}},   // and back
        {{1170, 2532}, {1170, 2316}},  // a toolbar shown
        {{750, 1334}, {1536, 2048}},   // a pad's shape
    };
    const Entries start = aRowOneCellShort();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from.width << "x" << c.from.height << " to " << c.to.width << "x"
                                          << c.to.height);
        launchIn(c.from, start);
        clearTheRowAndHoldAPiece();
        advance(3.0);
        const Entries played = stored();

        launchIn(c.from, start);
        clearTheRowAndHoldAPiece();
        changeFrame(c.to);
        EXPECT_FALSE(layer()->isHolding()) << "the held piece goes back to its slot";
        EXPECT_EQ(traySlot(2)->getPosition(), traySlot(2)->getBottomPos());
        advance(3.0);
        EXPECT_EQ(stored(), played) << "the clear finished and paid, and nothing else changed";
        EXPECT_EQ(pavoUserData::getSocre(), 40 + 1 + 10);
        const std::vector<Drawn> relaidOut = drawnNow();

        launchIn(c.to, played);
        advance(3.0);
        const std::vector<Drawn> launched = drawnNow();
        EXPECT_EQ(unmatched(relaidOut, launched), std::vector<std::string>{});
    }
}

// Play goes on after a relayout: a drag lands on the cell under the finger in the new layout.
TEST_F(RelayoutTest, ADragAfterARelayoutLandsWhereTheFingerIs) {
    launchIn({750, 1334}, aRowOneCellShort());
    changeFrame({1170, 2532});
    dropSlot(1, 4, 6);
    EXPECT_EQ(layer()->getBoardValue(4, 6), TETRIS_SINGLE);
}

// An overlay shown across a relayout stays shown, its panel above the new middle and its mask over
// the whole new visible area; a hidden one stays off screen.
TEST_F(RelayoutTest, OverlaysFollowTheNewShape) {
    pavoGameScene* game = launchIn({750, 1334}, aRowOneCellShort());
    game->openPause();
    changeFrame({1170, 2532});
    const engine::Size visible = engine::Stage::get().getVisibleSize();
    EXPECT_EQ(visible, AppDelegate::designSizeFor({1170, 2532}));
    ASSERT_TRUE(game->getPauseLayer()->isShown());
    EXPECT_EQ(game->getPauseLayer()->getMaskLayer()->getContentSize(), visible);
    EXPECT_EQ(game->getPauseLayer()->getResumeButton()->getParent()->getPosition(),
              engine::Vec2(visible.width * 0.5f, visible.height * 0.5f + 80.0f));
    EXPECT_FALSE(game->getOverLayer()->isEnter());
    EXPECT_FALSE(game->getOverLayer()->isVisible());
}

// Before the game scene exists there is nothing to lay out: the game scene is built for the new
// shape; a frame whose design size stays (a landscape page shows the portrait game whole) changes
// nothing.
TEST_F(RelayoutTest, ABareFrameChangeBeforeTheGameOrAtTheSameDesignSize) {
    engine::Stage& stage = engine::Stage::get();
    ASSERT_TRUE(launchInView({750, 1334}));
    changeFrame({1170, 2532});
    advanceFrames(3);
    ASSERT_NE(adoptRunningGame(), nullptr);
    EXPECT_EQ(layer()->getPosition(), engine::Vec2());
    EXPECT_EQ(layer()->getBgSprite()->getPositionY(), stage.getVisibleSize().height * 0.5f);

    engine::Stage::get().getView()->setFrameSize(2532, 1170);
    stage.changeFrame({1170, 2532});
    EXPECT_EQ(layer()->getPosition(), engine::Vec2());
}

}  // namespace

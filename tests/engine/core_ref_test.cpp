#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage_fixture.h"

namespace {

using namespace engine;
using enginetest::StageTest;

using RefPoolTest = StageTest;

TEST_F(RefPoolTest, PoolFreesUnownedNodeAtFrameEndAndKeepsRetainedOne) {
    const std::size_t before = Ref::liveObjects();
    Node::create();                  // nobody takes it
    Node* kept = Node::create();
    scene->addChild(kept);           // the parent retains it
    EXPECT_EQ(Ref::liveObjects(), before + 2);

    frames(1);
    EXPECT_EQ(Ref::liveObjects(), before + 1);
    EXPECT_EQ(releasePoolSize(), 0u);
    EXPECT_EQ(kept->referenceCount(), 1u);

    kept->removeFromParent();
    EXPECT_EQ(Ref::liveObjects(), before);
}

TEST_F(RefPoolTest, RefPtrHoldsAcrossFrames) {
    RefPtr<Node> held = Node::create();
    frames(2);
    EXPECT_EQ(held->referenceCount(), 1u);
    const std::size_t live = Ref::liveObjects();
    held.reset();
    EXPECT_EQ(Ref::liveObjects(), live - 1);
}

TEST(Geometry, InverseUndoesTransformAndSingularMapsToOrigin) {
    const Affine t = Affine::translation(10, -4) * Affine::scaling(2, 0.5f);
    const Vec2 p = t.inverse().apply(t.apply({3, 7}));
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 7);
    EXPECT_EQ(Affine::scaling(0, 1).inverse().apply({5, 5}), Vec2(0, 0));
}

TEST(Log, SinkReceivesTextsUnchangedAtEveryLevel) {
    std::vector<std::string> lines;
    const LogLevel before = logMinimum();
    setLogMinimum(LogLevel::Error);
    setLogSink([&](LogLevel level, std::string_view tag, std::string_view text) {
        lines.push_back(std::to_string(static_cast<int>(level)) + "|" + std::string(tag) + "|" +
                        std::string(text));
    });
    logDebug("tetris", "无处安放1");
    logInfo("main", "SAVE DATA!!!!!!!!!!!!");
    setLogSink({});
    setLogMinimum(before);
    EXPECT_EQ(lines, (std::vector<std::string>{"0|tetris|无处安放1", "1|main|SAVE DATA!!!!!!!!!!!!"}));
}

}  // namespace

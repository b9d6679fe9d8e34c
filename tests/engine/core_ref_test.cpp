/*
 * Checks when pooled objects die: a node that nobody retains goes at the end of the frame, while a
 * parent or a RefPtr keeps its node alive until it lets go.
 */
#include <gtest/gtest.h>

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

    // The frame's end empties the pool, so the kept node's count falls to the parent's single
    // reference.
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

}  // namespace

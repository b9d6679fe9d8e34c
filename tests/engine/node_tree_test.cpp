/*
 * Checks the node tree through what it draws and reports: order, inherited visibility and opacity,
 * coordinates, running state and refused additions. Marker puts its id into the red channel of a
 * quad, and drawnIds reads the ids back from the stage's draw list, so a list of integers shows
 * the order of the walk. The draw list is built anew on each call, so a change to the tree shows
 * without running a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage_fixture.h"
#include "support/expect_misuse.h"

namespace {

using namespace engine;
using enginetest::StageTest;

// Draws one solid quad whose colour's red channel names the node.
class Marker : public Node {
public:
    // Ids must differ within a test and fit in 8 bits, or drawnIds could not tell the nodes apart.
    static Marker* create(std::uint8_t id) {
        Marker* m = makeRef<Marker>();
        m->id = id;
        m->setContentSize({10, 10});
        return m;
    }
    std::uint8_t id = 0;

protected:
    // The transform and the opacity arrive already combined with those of the ancestors, so the
    // quad takes them as they are.
    void draw(DrawList& out, const Affine& toWorld, float opacity) override {
        Quad q;
        q.size = getContentSize();
        q.transform = toWorld;
        q.opacity = opacity;
        q.color = {id, 0, 0, 255};
        out.push_back(q);
    }
};

std::vector<int> drawnIds() {
    std::vector<int> ids;
    for (const Quad& q : Stage::get().buildDrawList()) ids.push_back(q.color.r);
    return ids;
}

using NodeTreeTest = StageTest;

TEST_F(NodeTreeTest, DrawOrderFollowsZThenInsertion) {
    Marker* parent = Marker::create(1);
    scene->addChild(parent);
    parent->addChild(Marker::create(2), 5);
    parent->addChild(Marker::create(3), -1);
    parent->addChild(Marker::create(4), 0);
    parent->addChild(Marker::create(5), 5);
    parent->addChild(Marker::create(6), -1);
    // Children with a negative z come before their parent and the others after it, equal z in
    // order of adding: 3 and 6, then the parent 1, then 4, 2, 5.
    EXPECT_EQ(drawnIds(), (std::vector<int>{3, 6, 1, 4, 2, 5}));

    // front() is node 3 although node 2 was added first, because the children are sorted by z by
    // now.
    parent->getChildren().front()->setLocalZOrder(5);  // node 3 goes last among z 5
    EXPECT_EQ(drawnIds(), (std::vector<int>{6, 1, 4, 2, 5, 3}));
}

TEST_F(NodeTreeTest, InvisibleSubtreeSkippedAndOpacityMultiplies) {
    Marker* outer = Marker::create(1);
    Marker* inner = Marker::create(2);
    Marker* hidden = Marker::create(3);
    scene->addChild(outer);
    outer->addChild(inner);
    outer->addChild(hidden);
    hidden->addChild(Marker::create(4));
    // Hiding node 3 also drops its child 4, which is itself visible, so only 1 and 2 are drawn.
    hidden->setVisible(false);
    outer->setOpacity(128);
    inner->setOpacity(128);

    const DrawList list = stage().buildDrawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NEAR(list[0].opacity, 128 / 255.0, 1e-6);
    // Opacities multiply down the tree: 128 of 255 is about 0.502, and twice that factor gives
    // about 0.252.
    EXPECT_NEAR(list[1].opacity, (128 / 255.0) * (128 / 255.0), 1e-6);
}

TEST_F(NodeTreeTest, ChildPositionIsInParentBottomLeftSpace) {
    Node* parent = Node::create();
    parent->setContentSize({100, 50});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(200, 300);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize({10, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(0, 0);  // the parent's bottom-left corner
    scene->addChild(parent);
    parent->addChild(child);

    // The anchor is in the middle, so the child's point 5,5 sits exactly on its position, the
    // parent's corner.
    const Vec2 centre = child->convertToWorldSpace({5, 5});
    EXPECT_FLOAT_EQ(centre.x, 100);  // 200 - 50 * 2
    EXPECT_FLOAT_EQ(centre.y, 250);  // 300 - 25 * 2
    const Vec2 back = child->convertToNodeSpace({100, 250});
    EXPECT_FLOAT_EQ(back.x, 5);
    EXPECT_FLOAT_EQ(back.y, 5);
    // The box starts at that same corner and has the scaled size, 100 by 50 times 2.
    EXPECT_EQ(parent->getBoundingBox(), Rect(100, 250, 200, 100));
}

TEST_F(NodeTreeTest, LayersFillTheVisibleSizeAndAreRunningOnlyInTheScene) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), stage().getVisibleSize());
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));
    Node* child = Node::create();
    layer->addChild(child);
    // Having a parent is not enough to run; the chain of parents must reach the running scene.
    EXPECT_FALSE(child->isRunning());
    scene->addChild(layer);
    EXPECT_TRUE(child->isRunning());
    layer->removeFromParent();
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTreeTest, BadTreeChangesAreRefused) {
    testing_support::ExpectMisuse misuse;
    Node* root = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    root->addChild(child);
    child->addChild(grandchild);
    // root has no parent, so only the check for a cycle can stop this call.
    grandchild->addChild(root);  // would make a cycle
    // The message expected here is the one about an existing parent, since child already sits
    // under root and that check comes before the one for a cycle.
    child->addChild(child);
    scene->addChild(child);      // already has a parent
    child->addChild(nullptr);
    EXPECT_EQ(misuse.take(), (std::vector<std::string>{
                                 "addChild: a node cannot be added below itself",
                                 "addChild: the child already has a parent; remove it first",
                                 "addChild: the child already has a parent; remove it first",
                                 "addChild: the child is null",
                             }));
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(child->getParent(), root);
    EXPECT_EQ(child->getChildren(), std::vector<Node*>{grandchild});
    EXPECT_TRUE(grandchild->getChildren().empty());
}

TEST_F(NodeTreeTest, ColorLayerDrawsSolidQuadWithNodeOpacity) {
    ColorLayer* mask = ColorLayer::create({0, 0, 0, 10}, 750, 1334);
    mask->setOpacity(150);
    scene->addChild(mask);
    const DrawList list = stage().buildDrawList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].texture, nullptr);
    EXPECT_EQ(list[0].size, Size(750, 1334));
    // The alpha of 10 given at creation does not reach the quad, which is opaque; the fading comes
    // from the node's opacity alone, 150 of 255 or about 0.588.
    EXPECT_EQ(list[0].color, (Color4B{0, 0, 0, 255}));
    EXPECT_NEAR(list[0].opacity, 150 / 255.0, 1e-6);
}

}  // namespace

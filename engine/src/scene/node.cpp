/*
 * Maintains the scene tree and turns it into a draw list. A parent holds a counted reference to
 * each child and keeps its children sorted by local z, the order visit() relies on; the child's
 * pointer back is plain and is cleared when the two part. Enter, exit and cleanup calls travel
 * down the tree, while actions and timers live in the stage's scheduler, tied to their node.
 * Changes that affect the picture mark the stage dirty.
 */
#include "engine/node.h"

#include <algorithm>

#include "engine/actions.h"
#include "engine/misuse.h"
#include "engine/stage.h"
#include "stage/scheduler.h"
#include "stage/stage_internals.h"

namespace engine {

namespace {

void markDirty() { Stage::get().markDirty(); }

Scheduler& scheduler() { return StageInternals::scheduler(Stage::get()); }

// A node that is cleaned up or destroyed leaves nothing behind that could call it again.
void forget(Node& node) {
    scheduler().forget(node);
    Stage::get().events().removeListenersFor(&node);
}

// Climbs the parent pointers from `node`, so the cost is its depth in the tree.
bool isAncestorOrSelf(const Node* candidate, const Node* node) {
    for (const Node* n = node; n; n = n->getParent()) {
        if (n == candidate) return true;
    }
    return false;
}

}  // namespace

Node::Node() = default;

Node* Node::create() { return makeRef<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
    forget(*this);
    for (Node* child : children_) {
        // A child that someone else still holds outlives this node, so its parent pointer must not
        // be left dangling.
        child->parent_ = nullptr;
        child->release();
    }
}

// ---- tree ----

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        misuse("addChild: the child is null");
        return;
    }
    if (child->parent_) {
        misuse("addChild: the child already has a parent; remove it first");
        return;
    }
    // Such a cycle would make visit() recurse without end and keep the reference counts from
    // reaching zero.
    if (isAncestorOrSelf(child, this)) {
        misuse("addChild: a node cannot be added below itself");
        return;
    }
    // This is the tree's own reference; detachChild or the parent's destructor gives it back.
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZOrder;
    insertSorted(child);
    markDirty();
    // Comes last, so the hook finds the child linked and in its place. Under a parent that is not
    // running, the child enters later, with the parent's own onEnter().
    if (running_) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::insertSorted(Node* child) {
    // upper_bound lands after equal values, so siblings with the same z draw in the order they
    // were added: a new 0 in {-1, 0, 0, 5} goes in at index 3.
    auto at = std::upper_bound(children_.begin(), children_.end(), child->localZ_,
                               [](int z, const Node* n) { return z < n->localZ_; });
    children_.insert(at, child);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

// The parent may hold the last reference, in which case this node is gone when the call returns.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    // The pointer is only compared until it is found, so null or a node from elsewhere changes
    // nothing.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    detachChild(child, cleanup);
    markDirty();
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Node*> children;
    // The list is emptied before any hook runs, so a hook that adds or removes children here does
    // not disturb the loop.
    children.swap(children_);
    for (Node* child : children) detachChild(child, cleanup);
    markDirty();
}

// The child is already out of children_; this ends its membership and drops the reference.
void Node::detachChild(Node* child, bool cleanup) {
    // The exit and cleanup hooks run while the parent link still stands, and release() comes last
    // because it may destroy the child. Without cleanup, the child's actions, timers and listeners
    // are not dropped here.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->release();
}

// Looks at direct children only; if several share the tag, the first in draw order is returned.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

// ---- geometry ----

void Node::setPosition(Vec2 position) {
    position_ = position;
    markDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    markDirty();
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
    markDirty();
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    markDirty();
}

void Node::setScaleX(float scale) {
    scaleX_ = scale;
    markDirty();
}

void Node::setScaleY(float scale) {
    scaleY_ = scale;
    markDirty();
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        auto& siblings = parent_->children_;
        // Changing z in place would break the sorting, so the node is taken out and inserted again
        // with the new value. It lands after siblings of equal z, even if z did not change. The
        // parent's reference carries over untouched.
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        localZ_ = z;
        parent_->insertSorted(this);
    } else {
        localZ_ = z;
    }
    markDirty();
}

// Hiding what is hidden (the board's hundred previews on every move) asks for no new frame.
void Node::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    markDirty();
}

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    markDirty();
}

Affine Node::nodeToParentTransform() const {
    // The anchor is a fraction of the content size: {0.5, 0.5} on a 100 by 40 node puts the pivot
    // at (50, 20), the point that ends up at position_.
    const Vec2 pivot{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // Applied right to left: the pivot moves to the origin, scaling happens around it, then the
    // result moves into place.
    return Affine::translation(position_.x, position_.y) * Affine::scaling(scaleX_, scaleY_) *
           Affine::translation(-pivot.x, -pivot.y);
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform is applied first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return nodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    const Affine t = nodeToParentTransform();
    const Vec2 corners[] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}),
                            t.apply({0, contentSize_.height}),
                            t.apply({contentSize_.width, contentSize_.height})};
    // The extremes are searched for because a negative scale swaps the corners. The box is in the
    // parent's space and leaves out the children.
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo, Size(hi.x - lo.x, hi.y - lo.y)};
}

// ---- life cycle ----

// Children are walked over a copy: an enter or exit hook may add or remove nodes.
void Node::onEnter() {
    running_ = true;
    const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const auto& child : children) {
        // With running_ already set, a child added by a hook enters through addChild; the test
        // keeps it from entering twice. A child that a hook took away is skipped, and the copy's
        // reference keeps it alive until then.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    running_ = false;
    const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const auto& child : children) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

// Reaches the whole subtree, running or not, and leaves the tree's links as they are.
void Node::cleanup() {
    forget(*this);
    const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const auto& child : children) child->cleanup();
}

// ---- actions and timers ----

Action* Node::runAction(Action* action) {
    if (!action) {
        misuse("runAction: the action is null");
        return nullptr;
    }
    // A new frame is requested only when the scheduler's call returns true; the action is handed
    // back either way.
    if (scheduler().runAction(*action, *this)) markDirty();
    return action;
}

void Node::stopAction(Action* action) {
    // An action running on another node is left alone.
    if (action && action->getTarget() == this) scheduler().stopAction(*action);
}

void Node::stopAllActions() { scheduler().stopActions(*this); }

std::size_t Node::getNumberOfRunningActions() const { return scheduler().actionCount(*this); }

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    scheduler().scheduleOnce(*this, key, delay, std::move(callback));
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(*this, key); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(*this, key); }

// ---- drawing ----

void Node::visit(DrawList& out, const Affine& parentToWorld, float parentOpacity) {
    // Hiding a node hides everything below it.
    if (!visible_) return;
    const Affine toWorld = parentToWorld * nodeToParentTransform();
    // Opacity multiplies down the tree: 128 inside a parent of 128 comes out near 0.25.
    const float opacity = parentOpacity * (static_cast<float>(opacity_) / 255.0f);
    auto it = children_.begin();
    // Children with negative z go behind the node's own drawing, the rest in front. The iterator
    // is held across the calls, so draw() must not add or remove children of a node being visited.
    for (; it != children_.end() && (*it)->localZ_ < 0; ++it) (*it)->visit(out, toWorld, opacity);
    draw(out, toWorld, opacity);
    for (; it != children_.end(); ++it) (*it)->visit(out, toWorld, opacity);
}

// A plain node draws nothing itself and serves to group and place its children.
void Node::draw(DrawList&, const Affine&, float) {}

}  // namespace engine

#pragma once
// The scene-graph node: children ordered by local z then insertion, transform, actions and timers.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/render.h"

namespace engine {

class Action;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // Tree. A parent retains its children. Adding a child to a running parent enters it.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    // With cleanup the node's (and its subtree's) actions, timers and touch listeners are removed.
    void removeFromParent();                       // with cleanup
    void removeFromParentAndCleanup(bool cleanup);
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* getParent() const { return parent_; }
    // In draw order: by local z, then insertion.
    const std::vector<Node*>& getChildren() const { return children_; }
    Node* getChildByTag(int tag) const;

    // Geometry. The position is where the anchor point lies, in the parent's space.
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScaleX(float scale);
    void setScaleY(float scale);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // 0..255; a node's drawn opacity is its own times its parent's.
    void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }

    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // Life cycle. A node is running while it is in the running scene's tree.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops this node's and its subtree's actions and timers and removes their touch listeners.
    virtual void cleanup();

    // Actions advance only while the node is running.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    std::size_t getNumberOfRunningActions() const;

    // One-shot timer: runs `callback(elapsed)` once, `delay` seconds later, while the node is running.
    // A timer with the same key replaces the earlier one.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

    // Appends this subtree's quads in draw order (children with z < 0, self, the rest).
    virtual void visit(DrawList& out, const Affine& parentToWorld, float parentOpacity);

    Node();

protected:
    // Appends the node's own quads; `toWorld` maps its content space to design points.
    virtual void draw(DrawList& out, const Affine& toWorld, float opacity);

private:
    // Children are kept in draw order: by local z, then insertion (a re-ordered child goes last
    // among its new equals).
    void insertSorted(Node* child);
    void detachChild(Node* child, bool cleanup);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    int localZ_ = 0;
    int tag_ = -1;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    bool running_ = false;
};

// A layer fills the visible size and is placed by its bottom-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A solid colour rectangle; its colour's alpha is ignored in favour of the node's opacity.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color4B colour, float width, float height);
    bool init() override;
    void setColor(Color4B colour);
    Color4B getColor() const { return colour_; }

protected:
    void draw(DrawList& out, const Affine& toWorld, float opacity) override;

private:
    Color4B colour_{0, 0, 0, 255};
};

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine

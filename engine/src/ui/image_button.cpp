/*
 * Shows one of up to three images and turns touches into phase and click callbacks. init builds
 * the images and the listener, which is registered from onEnter to onExit. onBegan decides whether
 * a touch is taken; the later handlers follow it, and only onEnded can click. The enabled and
 * highlighted flags select the image through showState.
 */
#include "engine/button.h"

#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/stage.h"

namespace engine {

namespace {

// An empty name means no image, so the three pointers may be null and are tested before use.
Sprite* makeImage(const std::string& name, ImageSource source) {
    if (name.empty()) return nullptr;
    return source == ImageSource::Frame ? Sprite::createWithFrame(name) : Sprite::create(name);
}

}  // namespace

ImageButton* ImageButton::create(const std::string& normal, const std::string& pressed,
                                 const std::string& disabled, ImageSource source) {
    return makeRef<ImageButton>(normal, pressed, disabled, source);
}

bool ImageButton::init(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, ImageSource source) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    normal_ = makeImage(normal, source);
    pressed_ = makeImage(pressed, source);
    disabled_ = makeImage(disabled, source);
    // The normal image sets the button's size, and with it the touch area, so this must come
    // before the images are centred.
    if (normal_) setContentSize(normal_->getContentSize());
    const Size size = getContentSize();
    for (Sprite* image : {normal_, pressed_, disabled_}) {
        if (!image) continue;
        image->setPosition(size.width * 0.5f, size.height * 0.5f);
        addChild(image);
    }
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    // The handlers capture a plain this, which does not keep the button alive; onExit unregisters
    // the listener.
    listener_->onBegan = [this](const Touch& t) { return onBegan(t); };
    listener_->onMoved = [this](const Touch& t) { onMoved(t); };
    listener_->onEnded = [this](const Touch& t) { onEnded(t); };
    listener_->onCancelled = [this](const Touch& t) { onCancelled(t); };
    showState();
    return true;
}

void ImageButton::onEnter() {
    Node::onEnter();
    Stage::get().events().addTouchListener(listener_.get(), this);
}

void ImageButton::onExit() {
    Stage::get().events().removeListener(listener_.get());
    // A button that leaves while pressed would otherwise still look pressed when it enters again.
    setHighlighted(false);
    Node::onExit();
}

void ImageButton::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Cleared directly, because showState must run below even when the highlight was already off.
    if (!enabled) highlighted_ = false;
    showState();
}

bool ImageButton::hit(Vec2 worldPoint) const {
    const Size size = getContentSize();
    // Tested in the button's own space, so its position and its parents' transforms are accounted
    // for.
    return Rect(0, 0, size.width, size.height).contains(convertToNodeSpace(worldPoint));
}

// A hidden ancestor hides the button too, although its own flag stays true.
bool ImageButton::visibleInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// One image at a time; a missing pressed or disabled image falls back to the normal one.
void ImageButton::showState() {
    Sprite* shown = normal_;
    if (!enabled_ && disabled_) shown = disabled_;
    if (enabled_ && highlighted_ && pressed_) shown = pressed_;
    for (Sprite* image : {normal_, pressed_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

void ImageButton::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    showState();
}

// Handlers may remove the button: it is kept alive until each handler returns.
bool ImageButton::onBegan(const Touch& touch) {
    // Returning false declines the touch before any state changes. Visibility is tested here
    // because hiding the button does not unregister its listener.
    if (!enabled_ || !visibleInTree() || !hit(touch.location)) return false;
    const RefPtr<ImageButton> keep(this);
    setHighlighted(true);
    if (touchHandler_) touchHandler_(this, TouchPhase::Began);
    return true;
}

void ImageButton::onMoved(const Touch& touch) {
    const RefPtr<ImageButton> keep(this);
    // Dragging off the button releases the highlight, and dragging back restores it.
    setHighlighted(hit(touch.location));
    if (touchHandler_) touchHandler_(this, TouchPhase::Moved);
}

void ImageButton::onEnded(const Touch& touch) {
    const RefPtr<ImageButton> keep(this);
    // Measured before the handlers run, since they may move or remove the button. The Ended phase
    // is reported before the click.
    const bool inside = hit(touch.location);
    setHighlighted(false);
    if (touchHandler_) touchHandler_(this, TouchPhase::Ended);
    if (inside && clickHandler_) clickHandler_(this);
}

void ImageButton::onCancelled(const Touch&) {
    const RefPtr<ImageButton> keep(this);
    // Clears the highlight as onEnded does, but never clicks, even with the touch inside.
    setHighlighted(false);
    if (touchHandler_) touchHandler_(this, TouchPhase::Cancelled);
}

}  // namespace engine

#pragma once
// An image button: normal, pressed and disabled images; touch phases and clicks to handlers.
#include <functional>
#include <string>

#include "engine/input.h"
#include "engine/node.h"

namespace engine {

class Sprite;
class TouchListener;

enum class ImageSource { File, Frame };

// The button claims (and swallows) a touch that begins inside its content rectangle while it is
// enabled and it and all its ancestors are visible. Its touch handler sees every phase of a claimed
// touch; its click handler runs when a claimed touch ends inside the button. Pressed image while a
// claimed touch is inside. Anchor (0.5, 0.5), content size of the normal image.
class ImageButton : public Node {
public:
    using TouchHandler = std::function<void(ImageButton* sender, TouchPhase phase)>;
    using ClickHandler = std::function<void(ImageButton* sender)>;

    static ImageButton* create(const std::string& normal, const std::string& pressed,
                               const std::string& disabled, ImageSource source = ImageSource::Frame);
    using Node::init;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              ImageSource source);

    void setTouchHandler(TouchHandler handler) { touchHandler_ = std::move(handler); }
    void setClickHandler(ClickHandler handler) { clickHandler_ = std::move(handler); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return highlighted_; }

    void onEnter() override;
    void onExit() override;

private:
    bool hit(Vec2 worldPoint) const;
    bool visibleInTree() const;
    void showState();
    void setHighlighted(bool highlighted);
    bool onBegan(const Touch& touch);
    void onMoved(const Touch& touch);
    void onEnded(const Touch& touch);
    void onCancelled(const Touch& touch);

    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
    RefPtr<TouchListener> listener_;  // registered while the button is running
    TouchHandler touchHandler_;
    ClickHandler clickHandler_;
    bool enabled_ = true;
    bool highlighted_ = false;
};

}  // namespace engine

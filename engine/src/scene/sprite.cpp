/*
 * Turns an image file or an atlas frame into one textured quad in the draw list. Both ways of
 * loading end in setImage, which keeps the texture, its source rect and the untrimmed size that
 * becomes the node's content size; draw works from that state alone. A failed load goes through
 * setImage too, so a sprite that is loaded again drops its old picture instead of keeping it.
 */
#include "engine/sprite.h"

#include "engine/log.h"
#include "engine/stage.h"

namespace engine {

namespace {
constexpr const char* kTag = "sprite";
}

// A missing image still yields a sprite (empty, drawing nothing) so callers never get nullptr.
Sprite* Sprite::create(const std::string& imageFile) {
    Sprite* sprite = makeRef<Sprite>();
    if (sprite) sprite->initWithFile(imageFile);
    return sprite;
}

Sprite* Sprite::createWithFrame(const std::string& frameName) {
    Sprite* sprite = makeRef<Sprite>();
    if (sprite) sprite->initWithFrame(frameName);
    return sprite;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& imageFile) {
    imageName_ = imageFile;
    auto texture = Stage::get().textures().get(imageFile);
    if (!texture || texture->width() == 0) {  // the texture cache has logged it
        setImage(nullptr, {}, false, {}, {});
        return false;
    }
    // The sizes are read before the move below, which leaves `texture` empty.
    const auto w = static_cast<float>(texture->width());
    const auto h = static_cast<float>(texture->height());
    setImage(std::move(texture), Rect(0, 0, w, h), false, {}, Size(w, h));
    return true;
}

bool Sprite::initWithFrame(const std::string& frameName) {
    imageName_ = frameName;
    const SpriteFrame* frame = Stage::get().atlases().find(frameName);
    if (!frame || !frame->texture) {
        logError(kTag, "sprite frame missing: " + frameName);
        setImage(nullptr, {}, false, {}, {});
        return false;
    }
    // The texture is shared, not borrowed, so it lives as long as the sprite shows it.
    setImage(frame->texture, frame->rect, frame->rotated, frame->offset, frame->sourceSize);
    return true;
}

void Sprite::setImage(std::shared_ptr<const Texture> texture, Rect rect, bool rotated, Vec2 offset,
                      Size sourceSize) {
    texture_ = std::move(texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    setContentSize(sourceSize);
}

// The trimmed rect sits inside the source size, its centre moved by the frame offset (y up).
void Sprite::draw(DrawList& out, const Affine& toWorld, float opacity) {
    if (!texture_ || opacity <= 0.0f) return;
    const Size source = getContentSize();
    // A source 100 wide with a trimmed rect 60 wide and offset_.x of 5 puts the left edge at (100
    // - 60) * 0.5 + 5 = 25.
    const float left = (source.width - rect_.size.width) * 0.5f + offset_.x;
    const float bottom = (source.height - rect_.size.height) * 0.5f + offset_.y;
    Quad quad;
    // The quad holds a plain pointer, so the list must be used before this sprite's texture can
    // go.
    quad.texture = texture_.get();
    quad.source = rect_;
    quad.rotated = rotated_;
    quad.size = rect_.size;
    quad.transform = toWorld * Affine::translation(left, bottom);
    quad.opacity = opacity;
    out.push_back(quad);
}

}  // namespace engine

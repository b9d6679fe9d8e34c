#pragma once
// Sprites (an image file or an atlas frame) and the digit-atlas label.
#include <memory>
#include <string>

#include "engine/assets.h"
#include "engine/node.h"

namespace engine {

// A missing image is logged and gives an empty sprite (size 0, draws nothing), never a crash.
class Sprite : public Node {
public:
    static Sprite* create(const std::string& imageFile);
    static Sprite* createWithFrame(const std::string& frameName);
    bool init() override;
    bool initWithFile(const std::string& imageFile);
    bool initWithFrame(const std::string& frameName);
    bool hasImage() const { return texture_ != nullptr; }
    const std::string& imageName() const { return imageName_; }

protected:
    void draw(DrawList& out, const Affine& toWorld, float opacity) override;

private:
    void setImage(std::shared_ptr<const Texture> texture, Rect rect, bool rotated, Vec2 offset,
                  Size sourceSize);

    std::shared_ptr<const Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    std::string imageName_;
};

// Text drawn from a glyph image: cells of glyphWidth x glyphHeight, laid out left to right and
// top to bottom in character-code order starting at `firstChar`. Characters outside the image
// are drawn as blanks. Content size is (length * glyphWidth, glyphHeight); anchor (0.5, 0.5).
class DigitLabel : public Node {
public:
    static DigitLabel* create(const std::string& text, const std::string& glyphImage, int glyphWidth,
                              int glyphHeight, char firstChar);
    using Node::init;
    bool init(const std::string& text, const std::string& glyphImage, int glyphWidth, int glyphHeight,
              char firstChar);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

protected:
    void draw(DrawList& out, const Affine& toWorld, float opacity) override;

private:
    void fitText();  // the content size: a glyph cell for each character
    std::shared_ptr<const Texture> texture_;
    std::string text_;
    int glyphWidth_ = 0;
    int glyphHeight_ = 0;
    char firstChar_ = ' ';
};

}  // namespace engine

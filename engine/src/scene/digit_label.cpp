#include "engine/misuse.h"
#include "engine/sprite.h"
#include "engine/stage.h"

namespace engine {

DigitLabel* DigitLabel::create(const std::string& text, const std::string& glyphImage, int glyphWidth,
                               int glyphHeight, char firstChar) {
    return makeRef<DigitLabel>(text, glyphImage, glyphWidth, glyphHeight, firstChar);
}

// Without its glyph image the label keeps its text and size and draws nothing.
bool DigitLabel::init(const std::string& text, const std::string& glyphImage, int glyphWidth,
                      int glyphHeight, char firstChar) {
    if (!Node::init()) return false;
    if (glyphWidth <= 0 || glyphHeight <= 0) {
        misuse("DigitLabel: glyph cells must have a positive size: " + glyphImage);
        return false;
    }
    texture_ = Stage::get().textures().get(glyphImage);  // a missing image is logged by the cache
    glyphWidth_ = glyphWidth;
    glyphHeight_ = glyphHeight;
    firstChar_ = firstChar;
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    fitText();
    return true;
}

void DigitLabel::setString(const std::string& text) {
    if (text == text_) return;  // the same text: nothing to draw again
    text_ = text;
    fitText();
}

void DigitLabel::fitText() {
    setContentSize(Size(static_cast<float>(text_.size()) * static_cast<float>(glyphWidth_),
                        static_cast<float>(glyphHeight_)));
}

// One quad per drawable character; a character without a glyph cell keeps its advance.
void DigitLabel::draw(DrawList& out, const Affine& toWorld, float opacity) {
    if (!texture_ || opacity <= 0.0f) return;
    const int columns = texture_->width() / glyphWidth_;
    const int cells = columns * (texture_->height() / glyphHeight_);
    const auto w = static_cast<float>(glyphWidth_);
    const auto h = static_cast<float>(glyphHeight_);
    for (std::size_t i = 0; i < text_.size(); ++i) {
        const int cell = static_cast<unsigned char>(text_[i]) - static_cast<unsigned char>(firstChar_);
        if (cell < 0 || cell >= cells) continue;
        Quad quad;
        quad.texture = texture_.get();
        quad.source = Rect(static_cast<float>(cell % columns) * w, static_cast<float>(cell / columns) * h, w, h);
        quad.size = Size(w, h);
        quad.transform = toWorld * Affine::translation(static_cast<float>(i) * w, 0.0f);
        quad.opacity = opacity;
        out.push_back(quad);
    }
}

}  // namespace engine

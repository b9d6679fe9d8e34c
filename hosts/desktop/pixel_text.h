#pragma once
// Short captions for the desktop host's own panels, drawn from a built-in 5 by 7 pixel font, so
// the host needs no font file and the game's resources stay the game's.
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets.h"
#include "engine/node.h"

namespace gridz::desktop {

// Glyph cells are 5 by 7 pixels with one pixel between letters; `pixel` is the size of one
// pixel of the font in image pixels. The font has A to Z, the digits and space; any other
// character is left blank.
engine::Image renderPixelText(std::string_view text, int pixel, engine::Color4B colour);

// A node that draws one caption; content size is the caption's size, anchor (0.5, 0.5).
class PixelText : public engine::Node {
public:
    static PixelText* create(const std::string& text, int pixel, engine::Color4B colour);
    using Node::init;
    bool init(const std::string& text, int pixel, engine::Color4B colour);

protected:
    void draw(engine::DrawList& out, const engine::Affine& toWorld, float opacity) override;

private:
    std::shared_ptr<const engine::Texture> texture_;
};

}  // namespace gridz::desktop

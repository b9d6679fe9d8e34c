/*
 * Fills a node's rectangle with one colour, emitted as a single untextured quad.
 */
#include "engine/node.h"
#include "engine/stage.h"

namespace engine {

ColorLayer* ColorLayer::create(Color4B colour, float width, float height) {
    ColorLayer* layer = makeRef<ColorLayer>();
    if (!layer) return nullptr;
    layer->setColor(colour);
    // Layer::init() sets the size to the visible area, so the requested size has to be set after
    // it.
    layer->setContentSize({width, height});
    return layer;
}

bool ColorLayer::init() { return Layer::init(); }

void ColorLayer::setColor(Color4B colour) {
    colour_ = colour;
    Stage::get().markDirty();
}

void ColorLayer::draw(DrawList& out, const Affine& toWorld, float opacity) {
    Quad quad;
    quad.size = getContentSize();
    quad.transform = toWorld;
    quad.opacity = opacity;
    quad.color = colour_;
    quad.color.a = 255;  // the node's opacity is the only transparency
    out.push_back(quad);
}

}  // namespace engine

/*
 * Gives a node the size of the stage's visible area on init.
 */
#include "engine/node.h"
#include "engine/stage.h"

namespace engine {

Layer* Layer::create() { return makeRef<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(Stage::get().getVisibleSize());
    return true;
}

}  // namespace engine

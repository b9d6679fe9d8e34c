/*
 * Builds a scene node sized to the stage's visible area as it is at init.
 */
#include "engine/node.h"
#include "engine/stage.h"

namespace engine {

Scene* Scene::create() { return makeRef<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(Stage::get().getVisibleSize());
    return true;
}

}  // namespace engine

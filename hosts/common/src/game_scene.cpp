/*
 * Finds the game among the direct children of the running scene; the result is null when no scene
 * runs or no child is a pavoGameScene.
 */
#include "host/game_scene.h"

#include "engine/stage.h"
#include "pavoGameScene.h"

namespace host {

pavoGameScene* findGameScene(const engine::Stage& stage) {
    const engine::Scene* scene = stage.getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* game = dynamic_cast<pavoGameScene*>(child)) return game;
    }
    return nullptr;
}

}  // namespace host

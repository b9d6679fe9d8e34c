#pragma once
// The first scene: adds the search paths, loads the atlas and, one frame later, starts the game.
#include "engine/node.h"

class HelloWorld : public engine::Layer {
public:
    static engine::Scene* createScene();
    static HelloWorld* create();
    bool init() override;
    // Writes the start-of-run values, preloads the sounds, seeds the draw, shows the game scene.
    void initGame(float elapsed);
};

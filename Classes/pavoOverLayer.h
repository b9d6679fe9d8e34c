#pragma once
// The game-over overlay: a dimmed screen with the final score, the best score, the new-best mark
// and a restart button.
#include "engine/button.h"
#include "engine/node.h"
#include "engine/sprite.h"

class pavoTetrisLayer;

class pavoOverLayer : public engine::Layer {
public:
    static constexpr int kTagRestart = 3001;

    static pavoOverLayer* create();
    bool init() override;

    void regTetrisLayer(pavoTetrisLayer* layer) { tetrisLayer = layer; }
    bool isEnter() const;
    void enter();
    void exit();
    // Lays the overlay out again for the design size now, shown or hidden as it was.
    void relayout();
    void dealBtnClick(engine::ImageButton* sender, engine::TouchPhase type);

    // Read-only views for the simulator and tests.
    engine::ImageButton* getRestartButton() const { return restartBtn; }
    engine::DigitLabel* getScoreLabel() const { return scoreLabel; }
    engine::DigitLabel* getBestScoreLabel() const { return bestScoreLabel; }
    engine::Sprite* getNewSprite() const { return newSprite; }
    engine::ColorLayer* getMaskLayer() const { return maskLayer; }

private:
    engine::ColorLayer* maskLayer = nullptr;
    engine::Sprite* newSprite = nullptr;
    engine::DigitLabel* scoreLabel = nullptr;
    engine::DigitLabel* bestScoreLabel = nullptr;
    pavoTetrisLayer* tetrisLayer = nullptr;
    engine::Sprite* panel = nullptr;
    engine::ImageButton* restartBtn = nullptr;
};

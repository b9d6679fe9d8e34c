#pragma once
// The play screen: background, top bar with the score, best score and pause button, the board
// layer and the two overlays. Every score change goes through onScoreChange.
#include "pavoKeyControl.h"
#include "engine/button.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/sprite.h"

class pavoTetrisLayer;
class pavoPauseLayer;
class pavoOverLayer;

class pavoGameScene : public engine::Layer {
public:
    // A new scene whose only child is a new pavoGameScene.
    static engine::Scene* createScene();
    static pavoGameScene* create();
    // The game scene's layer when it is the running scene, else nullptr.
    static pavoGameScene* running();
    void onEnter() override;
    void onExit() override;
    bool init() override;

    ~pavoGameScene() override;

    // Lays the screen out again for the design size now, as a launch at it would lay it out;
    // nothing of the game changes.
    void relayout();

    void onScoreChange(int points);
    void gotoOver();
    // What the pause button does: shows the pause overlay, asks for an interstitial, clicks.
    void openPause();
    // A key or controller action, taken as the touch it stands for would be.
    void onPlayAction(PlayAction action);
    // The stored score plus `points`, held at the int range's ends instead of overflowing.
    static int addScore(int score, int points);

    // Read-only views for the simulator and tests.
    pavoTetrisLayer* getTetrisLayer() const { return tetrisLayer; }
    pavoPauseLayer* getPauseLayer() const { return pauseLayer; }
    pavoOverLayer* getOverLayer() const { return overLayer; }
    engine::DigitLabel* getBestScoreLabel() const { return bestScoreLabel; }
    engine::DigitLabel* getScoreLabel() const { return scoreLabel; }
    engine::ImageButton* getPauseButton() const { return pauseButton; }

private:
    void addBackground();
    void placeBackground();
    void addTopBar();
    void placeTopBar();
    void addLayers();
    void onOverlayAction(PlayAction action);
    void onPauseAction(PlayAction action);
    void onBoardAction(PlayAction action);

    pavoTetrisLayer* tetrisLayer = nullptr;
    pavoPauseLayer* pauseLayer = nullptr;
    pavoOverLayer* overLayer = nullptr;
    engine::DigitLabel* bestScoreLabel = nullptr;
    engine::DigitLabel* scoreLabel = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* topBar = nullptr;
    engine::ImageButton* pauseButton = nullptr;
    engine::RefPtr<engine::KeyListener> keyListener;  // registered while the scene runs
};

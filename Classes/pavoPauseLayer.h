#pragma once
// The pause overlay: a dimmed screen with the score, resume, sound on/off and restart.
#include "engine/button.h"
#include "engine/node.h"
#include "engine/sprite.h"

class pavoTetrisLayer;

class pavoPauseLayer : public engine::Layer {
public:
    static constexpr int kTagResume = 2001;
    static constexpr int kTagMusicOff = 2004;
    static constexpr int kTagMusicOn = 2005;
    static constexpr int kTagRestart = 2006;

    static pavoPauseLayer* create();
    bool init() override;

    void regBubbleLayer(pavoTetrisLayer* layer) { tetrisLayer = layer; }
    void enter();
    void exit();
    // Lays the overlay out again for the design size now, shown or hidden as it was.
    void relayout();
    void dealBtnClick(engine::ImageButton* sender, engine::TouchPhase type);
    // Presses and releases the sound button now shown, as a touch on it would.
    void pressSoundButton();

    // Read-only views for the simulator and tests.
    bool isShown() const { return maskLayer != nullptr; }
    engine::ImageButton* getResumeButton() const { return resumeBtn; }
    engine::ImageButton* getMusicOffButton() const { return musicOffBtn; }
    engine::ImageButton* getMusicOnButton() const { return musicOnBtn; }
    engine::ImageButton* getRestartButton() const { return restartBtn; }
    engine::DigitLabel* getScoreLabel() const { return scoreLabel; }
    engine::ColorLayer* getMaskLayer() const { return maskLayer; }

private:
    engine::ImageButton* addButton(const char* frame, engine::Vec2 position, int tag);
    void refreshSoundButtons();

    engine::ImageButton* musicOffBtn = nullptr;
    engine::ImageButton* musicOnBtn = nullptr;
    engine::DigitLabel* scoreLabel = nullptr;
    engine::ColorLayer* maskLayer = nullptr;
    pavoTetrisLayer* tetrisLayer = nullptr;
    engine::Sprite* panel = nullptr;
    engine::ImageButton* resumeBtn = nullptr;
    engine::ImageButton* restartBtn = nullptr;
};

/*
 * Shows the game-over panel with the score, the best and a mark for a new best, and starts the
 * next game from its restart button. Whether it is shown is read from the layer's x position:
 * enter sets 0 and exit moves it off to the left. The dimming mask is added by enter and removed
 * by exit. The board layer has to be registered for the button to restart the game.
 */
#include "pavoOverLayer.h"

#include "pavoAdLayer.h"
#include "pavoGameUtil.h"
#include "pavoSoundMgr.h"
#include "pavoTetrisLayer.h"
#include "pavoUserData.h"
#include "engine/stage.h"

pavoOverLayer* pavoOverLayer::create() { return engine::makeRef<pavoOverLayer>(); }

bool pavoOverLayer::init() {
    if (!engine::Layer::init()) return false;
    panel = engine::Sprite::create("bg_over.png");
    addChild(panel, 0);
    panel->setPosition(pavoGameUtil::overlayPanelPosition());
    const engine::Size size = panel->getContentSize();

    restartBtn = engine::ImageButton::create("res/btn_start.png", "res/btn_start.png", "res/btn_start.png",
                                             engine::ImageSource::Frame);
    // The children sit in the panel's own coordinates, so relayout only has to move the panel.
    panel->addChild(restartBtn);
    restartBtn->setPosition(size.width * 0.5f, 220.0f);
    restartBtn->setTag(kTagRestart);
    restartBtn->setTouchHandler(
        [this](engine::ImageButton* sender, engine::TouchPhase phase) { dealBtnClick(sender, phase); });

    scoreLabel = pavoGameUtil::createNumberLabel();
    panel->addChild(scoreLabel);
    scoreLabel->setPosition(size.width * 0.5f, size.height * 0.5f + 90.0f);

    newSprite = engine::Sprite::createWithFrame("res/NEW.png");
    panel->addChild(newSprite);
    newSprite->setPosition(scoreLabel->getPositionX() + 150.0f, scoreLabel->getPositionY());

    bestScoreLabel = pavoGameUtil::createNumberLabel();
    panel->addChild(bestScoreLabel);
    bestScoreLabel->setPosition(size.width * 0.5f, size.height * 0.5f - 50.0f);
    bestScoreLabel->setScale(0.7f);
    return true;
}

bool pavoOverLayer::isEnter() const { return getPositionX() == 0.0f; }

// A new best is a score above the best as the game began: the running best has followed the score
// since, and a tie with an earlier best is no new best.
void pavoOverLayer::enter() {
    const int oldBest = tetrisLayer ? tetrisLayer->getBestBeforeGame() : pavoUserData::getBestScore();
    // With a best of 100 before the game and a score of 120, the running best is already 120;
    // comparing with that would hide the new best.
    const bool newBest = pavoUserData::getSocre() > oldBest;
    newSprite->setVisible(newBest);
    if (newBest) pavoSoundMgr::getInstance()->playNewScore();
    pavoAdLayer::showIntersAd();
    scoreLabel->setString(pavoGameUtil::formatScore(pavoUserData::getSocre()));
    bestScoreLabel->setString(pavoGameUtil::formatScore(pavoUserData::getBestScore()));
    setPositionX(0);
    setVisible(true);
    // A second enter keeps the mask it has instead of darkening the screen twice.
    if (!maskLayer) maskLayer = pavoGameUtil::addTouchMask(this);
}

void pavoOverLayer::exit() {
    // Off screen in portrait; invisible too, so that on a wider frame it is neither drawn nor touched.
    setPositionX(-engine::Stage::get().getWinSize().height);
    setVisible(false);
    pavoGameUtil::removeTouchMask(maskLayer);
}

void pavoOverLayer::relayout() {
    panel->setPosition(pavoGameUtil::overlayPanelPosition());
    // A hidden overlay is put off screen again, since its distance comes from the window height.
    if (isEnter()) pavoGameUtil::fitTouchMask(maskLayer);
    else exit();
}

void pavoOverLayer::dealBtnClick(engine::ImageButton* sender, engine::TouchPhase type) {
    if (!pavoGameUtil::pressButton(sender, type)) return;
    pavoSoundMgr* sound = pavoSoundMgr::getInstance();
    if (sender->getTag() != kTagRestart) return;
    // The board restarts while still covered; then the overlay and its mask go, and the music that
    // gotoOver stopped plays again.
    if (tetrisLayer) tetrisLayer->restart();
    exit();
    pavoAdLayer::showIntersAd();
    sound->playBGM(1);
}

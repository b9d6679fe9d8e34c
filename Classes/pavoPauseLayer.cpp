/*
 * Builds the pause panel once in init(); after that enter() and exit() only show and hide it. Each
 * button passes its touches to dealBtnClick(), which tells them apart by tag. The touch mask
 * doubles as the shown state: enter() adds it, exit() removes it, and relayout() goes by it to
 * refit the mask or hide the panel again.
 */
#include "pavoPauseLayer.h"

#include "pavoAdLayer.h"
#include "pavoGameUtil.h"
#include "pavoSoundMgr.h"
#include "pavoTetrisLayer.h"
#include "pavoUserData.h"
#include "engine/stage.h"

pavoPauseLayer* pavoPauseLayer::create() { return engine::makeRef<pavoPauseLayer>(); }

bool pavoPauseLayer::init() {
    if (!engine::Layer::init()) return false;
    panel = engine::Sprite::create("bg_pause.png");
    addChild(panel, 0);
    panel->setPosition(pavoGameUtil::overlayPanelPosition());
    const engine::Size size = panel->getContentSize();
    const float mid = size.width * 0.5f;
    // Positions are in the panel's space, as addButton() makes the buttons its children. The two
    // music buttons share one spot, and refreshSoundButtons() leaves one of them visible.
    resumeBtn = addButton("res/btn_start.png", {mid, 250}, kTagResume);
    musicOffBtn = addButton("res/btn_music_off.png", {mid + 130, 120}, kTagMusicOff);
    musicOnBtn = addButton("res/btn_music_on.png", {mid + 130, 120}, kTagMusicOn);
    restartBtn = addButton("res/btn_music_restart.png", {mid - 130, 120}, kTagRestart);
    refreshSoundButtons();
    scoreLabel = pavoGameUtil::createNumberLabel();
    panel->addChild(scoreLabel);
    scoreLabel->setPosition(mid, size.height * 0.5f + 90.0f);
    return true;
}

engine::ImageButton* pavoPauseLayer::addButton(const char* frame, engine::Vec2 position, int tag) {
    engine::ImageButton* button = engine::ImageButton::create(frame, frame, frame, engine::ImageSource::Frame);
    panel->addChild(button);
    button->setPosition(position);
    button->setTag(tag);
    button->setTouchHandler(
        [this](engine::ImageButton* sender, engine::TouchPhase phase) { dealBtnClick(sender, phase); });
    return button;
}

void pavoPauseLayer::refreshSoundButtons() {
    const bool on = pavoSoundMgr::getInstance()->isSoundOpened();
    musicOffBtn->setVisible(!on);
    musicOnBtn->setVisible(on);
}

void pavoPauseLayer::enter() {
    scoreLabel->setString(pavoGameUtil::formatScore(pavoUserData::getSocre()));
    refreshSoundButtons();
    setPositionX(0);
    setVisible(true);
    // A second enter() while shown keeps the mask it has instead of stacking another.
    if (!maskLayer) maskLayer = pavoGameUtil::addTouchMask(this);
}

void pavoPauseLayer::exit() {
    // Off screen in portrait; invisible too, so that on a wider frame it is neither drawn nor touched.
    setPositionX(-engine::Stage::get().getWinSize().height);
    setVisible(false);
    pavoGameUtil::removeTouchMask(maskLayer);
}

void pavoPauseLayer::relayout() {
    panel->setPosition(pavoGameUtil::overlayPanelPosition());
    // A hidden overlay goes through exit() again because its off-screen position comes from the
    // window height, which may have changed.
    if (isShown()) pavoGameUtil::fitTouchMask(maskLayer);
    else exit();
}

void pavoPauseLayer::dealBtnClick(engine::ImageButton* sender, engine::TouchPhase type) {
    if (!pavoGameUtil::pressButton(sender, type)) return;
    pavoSoundMgr* sound = pavoSoundMgr::getInstance();
    switch (sender->getTag()) {
    case kTagResume:
        exit();
        pavoAdLayer::showIntersAd();
        break;
    // The tag names the state shown, not the action: this button is visible while sound is off,
    // and pressing it turns sound on.
    case kTagMusicOff:
        sound->setSoundSwitch(true, 1);
        refreshSoundButtons();
        break;
    case kTagMusicOn:
        sound->setSoundSwitch(false, 1);
        refreshSoundButtons();
        break;
    case kTagRestart:
        if (tetrisLayer) tetrisLayer->restart();
        exit();
        pavoAdLayer::showIntersAd();
        sound->playBGM(1);
        break;
    default: break;
    }
}

void pavoPauseLayer::pressSoundButton() {
    // Chosen once, before the press: handling it can swap the visible button, and both phases must
    // reach the same one.
    engine::ImageButton* shown = pavoSoundMgr::getInstance()->isSoundOpened() ? musicOnBtn : musicOffBtn;
    dealBtnClick(shown, engine::TouchPhase::Began);
    dealBtnClick(shown, engine::TouchPhase::Ended);
}

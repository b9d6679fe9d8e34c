/*
 * Builds the play screen and links the board, the two overlays, the score labels and the keys. New
 * points reach the store and both labels through one method, while key presses become actions that
 * go to whichever screen is on top. The child nodes are built once in init, and entering or laying
 * out again reuses them. The key listener is the exception: it is made in onEnter and dropped in
 * onExit.
 */
#include "pavoGameScene.h"

#include <climits>
#include <cstdint>

#include "pavoAdLayer.h"
#include "pavoGameUtil.h"
#include "pavoOverLayer.h"
#include "pavoPauseLayer.h"
#include "pavoSoundMgr.h"
#include "pavoTetrisLayer.h"
#include "pavoUserData.h"
#include "engine/stage.h"

engine::Scene* pavoGameScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (pavoGameScene* layer = create()) scene->addChild(layer, 0);
    return scene;
}

pavoGameScene* pavoGameScene::create() { return engine::makeRef<pavoGameScene>(); }

// The game scene is known by the type of its scene's first child; for the first scene, whose child
// is a HelloWorld, the cast gives nullptr.
pavoGameScene* pavoGameScene::running() {
    engine::Scene* scene = engine::Stage::get().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<pavoGameScene*>(scene->getChildren().front());
}

bool pavoGameScene::init() {
    if (!engine::Layer::init()) return false;
    addBackground();
    // The top bar comes before the layers because addLayers hangs the pause button on it.
    addTopBar();
    addLayers();
    return true;
}

void pavoGameScene::addBackground() {
    background = engine::Sprite::create("bg.jpg");
    addChild(background, -1);
    placeBackground();
}

// The background covers the visible area, stretched to it.
void pavoGameScene::placeBackground() {
    const engine::Size visible = engine::Stage::get().getVisibleSize();
    background->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    const engine::Size image = background->getContentSize();
    // An image with no size would divide by zero. The axes scale separately: a 750 x 1334 image in
    // a 750 x 1500 area gets 1.0 and about 1.124.
    if (image.width > 0 && image.height > 0) {
        background->setScaleX(visible.width / image.width);
        background->setScaleY(visible.height / image.height);
    }
}

void pavoGameScene::addTopBar() {
    topBar = engine::Sprite::createWithFrame("res/bg_top.png");
    addChild(topBar, 3);
    topBar->setAnchorPoint({0.5f, 1.0f});
    placeTopBar();
    const engine::Size bar = topBar->getContentSize();

    // Positions on the bar are in its own unscaled units, so scaling the bar carries its children
    // along.
    bestScoreLabel = pavoGameUtil::createNumberLabel();
    topBar->addChild(bestScoreLabel);
    bestScoreLabel->setPosition(105.0f, bar.height * 0.5f - 2.0f);
    bestScoreLabel->setScale(0.7f);

    scoreLabel = pavoGameUtil::createNumberLabel();
    topBar->addChild(scoreLabel);
    scoreLabel->setPosition(bar.width * 0.5f + 10.0f, bar.height * 0.5f);
}

// The top bar hangs from the top edge's middle, as wide as the visible area; what is on it keeps
// its place on the bar.
void pavoGameScene::placeTopBar() {
    const engine::Size visible = engine::Stage::get().getVisibleSize();
    const engine::Size window = engine::Stage::get().getWinSize();
    topBar->setPosition(window.width * 0.5f, window.height);
    const engine::Size bar = topBar->getContentSize();
    if (bar.width > 0) topBar->setScale(visible.width / bar.width);
}

// Needs a finished init, since the nodes are used unchecked. Hidden overlays are included because
// the off-screen place of the over overlay depends on the window height.
void pavoGameScene::relayout() {
    placeBackground();
    placeTopBar();
    tetrisLayer->relayout();
    pauseLayer->relayout();
    overLayer->relayout();
}

void pavoGameScene::addLayers() {
    tetrisLayer = pavoTetrisLayer::create();
    addChild(tetrisLayer, 2);

    pauseLayer = pavoPauseLayer::create();
    addChild(pauseLayer, 4);
    pauseLayer->exit();
    pauseLayer->regBubbleLayer(tetrisLayer);

    overLayer = pavoOverLayer::create();
    addChild(overLayer, 5);
    // Puts the overlay off screen. isEnter judges by position, and an overlay that counts as
    // entered takes the key actions from the board.
    overLayer->exit();
    overLayer->regTetrisLayer(tetrisLayer);

    pauseButton = engine::ImageButton::create("res/btn_pause.png", "res/btn_pause.png", "res/btn_pause.png",
                                              engine::ImageSource::Frame);
    topBar->addChild(pauseButton);
    const engine::Size bar = topBar->getContentSize();
    pauseButton->setPosition(bar.width - pauseButton->getContentSize().width, bar.height * 0.5f);
    pauseButton->setClickHandler([this](engine::ImageButton*) { openPause(); });
}

void pavoGameScene::openPause() {
    pauseLayer->enter();
    pavoAdLayer::showIntersAd();
    pavoSoundMgr::getInstance()->playBtn();
}

pavoGameScene::~pavoGameScene() {
    // The handler captures this layer, so the listener must not outlast it; this covers a layer
    // destroyed while still registered.
    if (keyListener) engine::Stage::get().events().removeListener(keyListener.get());
}

void pavoGameScene::onEnter() {
    engine::Layer::onEnter();
    // The check keeps a second entry from registering a second listener, which would run each
    // action twice.
    if (!keyListener) {
        keyListener = engine::KeyListener::create();
        keyListener->onPressed = [this](const engine::KeyPress& press) {
            onPlayAction(pavoKeyControl::actionFor(press));
        };
        engine::Stage::get().events().addKeyListener(keyListener.get());
    }
    pavoSoundMgr::getInstance()->playBGM(1);
    // The stored last score already counts line points still rising in their pop-ups (lines a
    // resumed game cleared); the label shows them when they land, never above the best.
    const int last = addScore(pavoUserData::getLastSocre(), -tetrisLayer->getPendingPoints());
    const int score = pavoUserData::getSocre();
    // With a last score of 120, 20 points pending and a stored score of 100, the label starts at
    // 100.
    scoreLabel->setString(pavoGameUtil::formatScore(last >= score ? last : score));
    bestScoreLabel->setString(pavoGameUtil::formatScore(pavoUserData::getBestScore()));
}

void pavoGameScene::onExit() {
    engine::Stage::get().events().removeListener(keyListener.get());
    // Cleared so that the next onEnter registers a fresh listener and the destructor does not
    // remove this one again.
    keyListener.reset();
    engine::Layer::onExit();
}

int pavoGameScene::addScore(int score, int points) {
    // The 64-bit sum of two ints cannot overflow, so INT_MAX plus 10 is seen as too large and held
    // at INT_MAX.
    const std::int64_t total = static_cast<std::int64_t>(score) + points;
    if (total > INT_MAX) return INT_MAX;
    if (total < INT_MIN) return INT_MIN;
    return static_cast<int>(total);
}

void pavoGameScene::onScoreChange(int points) {
    const int total = addScore(pavoUserData::getSocre(), points);
    pavoUserData::raiseBestScore(total);
    pavoUserData::setScore(total);
    scoreLabel->setString(pavoGameUtil::formatScore(total));
    bestScoreLabel->setString(pavoGameUtil::formatScore(pavoUserData::getBestScore()));
}

void pavoGameScene::gotoOver() {
    // A repeated call while the overlay is up would ask for another advertisement and play the
    // sounds again.
    if (!overLayer || overLayer->isEnter()) return;
    overLayer->enter();
    pavoSoundMgr::getInstance()->stopBGM();
    pavoSoundMgr::getInstance()->playOver();
}

// ---- Keys and game controller ----

namespace {

// A key press on an overlay's button is a touch that goes down on it and lifts.
template <class Overlay>
void pressOn(Overlay* overlay, engine::ImageButton* button) {
    overlay->dealBtnClick(button, engine::TouchPhase::Began);
    // pressButton acts on Began and shrinks the button; without Ended it would stay at scale 0.8.
    overlay->dealBtnClick(button, engine::TouchPhase::Ended);
}

}  // namespace

// The topmost screen takes the action, as it would take the touch.
void pavoGameScene::onPlayAction(PlayAction action) {
    if (action == PlayAction::None) return;
    // The over overlay is asked first because it lies above the pause overlay, z-order 5 against
    // 4.
    if (overLayer->isEnter()) {
        onOverlayAction(action);
    } else if (pauseLayer->isShown()) {
        onPauseAction(action);
    } else {
        onBoardAction(action);
    }
}

void pavoGameScene::onOverlayAction(PlayAction action) {
    if (action == PlayAction::Drop || action == PlayAction::Pause) pressOn(overLayer, overLayer->getRestartButton());
}

void pavoGameScene::onPauseAction(PlayAction action) {
    // Pause on the board opens this overlay and Pause here resumes, so one key does both.
    switch (action) {
    case PlayAction::Back:
    case PlayAction::PutBack:
    case PlayAction::Pause:
    case PlayAction::Drop: pressOn(pauseLayer, pauseLayer->getResumeButton()); break;
    case PlayAction::Sound: pauseLayer->pressSoundButton(); break;
    default: break;
    }
}

void pavoGameScene::onBoardAction(PlayAction action) {
    pavoTetrisLayer& board = *tetrisLayer;
    switch (action) {
    case PlayAction::PickSlot1: board.pickSlot(1); break;
    case PlayAction::PickSlot2: board.pickSlot(2); break;
    case PlayAction::PickSlot3: board.pickSlot(3); break;
    case PlayAction::PickNext: board.pickNext(1); break;
    case PlayAction::PickPrevious: board.pickNext(-1); break;
    case PlayAction::Left: board.moveHeld(-1, 0); break;
    case PlayAction::Right: board.moveHeld(1, 0); break;
    case PlayAction::Up: board.moveHeld(0, 1); break;
    case PlayAction::Down: board.moveHeld(0, -1); break;
    case PlayAction::Drop:
        // With no piece held, Drop picks one, so the same key can pick and then drop. A piece held
        // other than by the keys is left alone, and Drop does nothing.
        if (board.isHeldByKeys()) board.dropHeld();
        else if (!board.isHolding()) board.pickNext(1);
        break;
    case PlayAction::Back:
        if (board.isHolding()) board.putBack();
        else openPause();
        break;
    case PlayAction::PutBack: board.putBack(); break;
    case PlayAction::Pause:
        // The held piece goes back before pausing, so that none is left in hand under the overlay.
        board.putBack();
        openPause();
        break;
    case PlayAction::Sound: pauseLayer->pressSoundButton(); break;
    case PlayAction::None: break;
    }
}

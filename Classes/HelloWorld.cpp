/*
 * Prepares the resources and the start-of-run values, then hands over to the game scene. Creating
 * the layer loads the atlas and schedules the rest, and the scheduled call replaces this scene
 * with the game's. The search paths are added before the atlas, which is looked up by name.
 */
#include "HelloWorld.h"

#include <climits>

#include "ResourceUtil.h"
#include "pavoGameScene.h"
#include "pavoGameUtil.h"
#include "pavoSoundMgr.h"
#include "pavoUserData.h"
#include "engine/stage.h"

namespace {
constexpr int kGameCountCap = 5;
}

engine::Scene* HelloWorld::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (HelloWorld* layer = create()) scene->addChild(layer);
    return scene;
}

HelloWorld* HelloWorld::create() { return engine::makeRef<HelloWorld>(); }

bool HelloWorld::init() {
    if (!engine::Layer::init()) return false;
    ResourceUtil::initLocal();
    engine::Stage::get().atlases().load("all_image.plist");
    scheduleOnce([this](float elapsed) { initGame(elapsed); }, 0.0001f, "initGame");
    return true;
}

void HelloWorld::initGame(float) {
    pavoUserData::setInGame(true);
    pavoUserData::setCanShowPingJia(true);
    // A damaged store may hold any count; counting up from INT_MAX would overflow.
    const int count = pavoUserData::getGameCount();
    pavoUserData::setGameCount(count < INT_MAX ? count + 1 : count);
    // The stored count stops at 5: a 5 becomes 6 above and is set back to 5.
    if (pavoUserData::getGameCount() > kGameCountCap - 1) pavoUserData::setGameCount(kGameCountCap);
    pavoUserData::setShopOpen(false);
    pavoSoundMgr::getInstance()->preload();
    // Seeding comes first, so a draw made while the game scene is built already uses the seed.
    pavoGameUtil::initRandSeed();
    if (engine::Scene* game = pavoGameScene::createScene()) engine::Stage::get().replaceScene(game);
}

/*
 * Gives each test its own headless game: a stage with an in-memory store, a bridge that records
 * host calls and a sink that records log lines. The store helpers write a saved game, startGame()
 * builds the scene from it, and the touch and clock helpers then play it. startGame() or
 * adoptRunningGame() must come before layer(), dragSlotTo() and the tray helpers, which go through
 * the scene pointer those two set. SetUp() begins with a shutdown, so a test may call it again in
 * a loop for a fresh game.
 */
#include "game_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "ResourceUtil.h"
#include "pavoUserData.h"
#include "engine/log.h"
#include "engine/stage.h"
#include "engine/view.h"
#include "native_entry.h"

void InProcessGameTest::SetUp() {
    gridz_native_shutdown();
    engine::Stage& stage = engine::Stage::get();
    stage.describeGame(kGame);  // what the native entry does first, for tests that start a scene alone
    stage.setSettings(engine::makeMemoryStore());
    const char* resources = std::getenv("GRIDZ_RESOURCES");
    stage.resources().setRoot(resources && *resources ? resources : GRIDZ_RESOURCES);
    auto bridge = std::make_unique<engine::RegistryBridge>();
    bridge->addVoid(kHostActivityClass, "showInterAd", [this] { hostCalls.push_back("showInterAd"); });
    bridge->addVoid(kHostActivityClass, "playVideoAd", [this] { hostCalls.push_back("playVideoAd"); });
    // Reads videoReady at the time of the call, so a test can change the answer after SetUp().
    bridge->addBoolean(kHostActivityClass, "hasVideoAd", [this] {
        hostCalls.push_back("hasVideoAd");
        return videoReady;
    });
    stage.setHostBridge(std::move(bridge));
    engine::setLogSink([this](engine::LogLevel, std::string_view, std::string_view text) {
        logLines.emplace_back(text);
    });
    ResourceUtil::initLocal();
    stage.atlases().load("all_image.plist");
}

void InProcessGameTest::TearDown() {
    // Comes before the sink is removed, so lines logged while shutting down are still recorded;
    // the sink must go afterwards because it holds a pointer to this fixture.
    gridz_native_shutdown();
    engine::setLogSink({});
}

void InProcessGameTest::storeCells(const std::vector<std::tuple<int, int, int>>& cells) {
    for (const auto& [i, j, value] : cells) pavoUserData::setDataByIndex(i, j, value);
}

void InProcessGameTest::storeRow(int j, const std::vector<int>& exceptColumns) {
    for (int i = 0; i < 10; ++i)
        if (std::ranges::find(exceptColumns, i) == exceptColumns.end()) pavoUserData::setDataByIndex(i, j, 2);
}

void InProcessGameTest::storeColumn(int i, const std::vector<int>& exceptRows) {
    for (int j = 0; j < 10; ++j)
        if (std::ranges::find(exceptRows, j) == exceptRows.end()) pavoUserData::setDataByIndex(i, j, 2);
}

void InProcessGameTest::storeTray(int slot1, int slot2, int slot3) {
    // Store indices run from 0 to 2 for the slots 1 to 3, and 0 as a value means an empty slot.
    pavoUserData::setBottomTetris(0, slot1);
    pavoUserData::setBottomTetris(1, slot2);
    pavoUserData::setBottomTetris(2, slot3);
}

void InProcessGameTest::storeGameOneMoveFromTheEnd() {
    // The first condition frees (0, 0), (1, 0) and (0, 1), the second the diagonal. Once (0, 0) is
    // taken, row 0 still has its gap at (1, 0) and column 0 at (0, 1).
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            if (i + j > 1 && i != j) pavoUserData::setDataByIndex(i, j, 2);
    storeTray(TETRIS_SINGLE, TETRIS_SQUARE_3, 0);
}

pavoGameScene* InProcessGameTest::adoptRunningGame() {
    scene_ = pavoGameScene::running();
    return scene_;
}

bool InProcessGameTest::launchInView(engine::Size frame) {
    gridz_native_init(nullptr, nullptr);
    auto view = std::make_unique<engine::View>("test");
    view->setFrameSize(frame.width, frame.height);
    engine::Stage::get().setView(std::move(view));
    return engine::Stage::get().launch();
}

pavoGameScene* InProcessGameTest::startGame() {
    engine::Scene* scene = pavoGameScene::createScene();
    EXPECT_NE(scene, nullptr);
    scene_ = dynamic_cast<pavoGameScene*>(scene->getChildren().front());
    engine::Stage::get().runWithScene(scene);
    advanceFrames(1);
    return scene_;
}

void InProcessGameTest::advanceFrames(int frames) {
    for (int k = 0; k < frames; ++k) engine::Stage::get().frame(1.0 / 60.0);
}

// Rounds to the nearest frame, so 1.1 s is 66 frames and a product a hair short of a whole number
// does not lose one.
void InProcessGameTest::advance(double seconds) { advanceFrames(static_cast<int>(std::lround(seconds * 60.0))); }

void InProcessGameTest::dragSlotTo(int slot, engine::Vec2 target) {
    pavoTetris* piece = traySlot(slot);
    // On failure this leaves the helper only; the calling test goes on to its next line.
    ASSERT_NE(piece, nullptr) << "no piece in slot " << slot;
    engine::Stage& stage = engine::Stage::get();
    // Touches are in design points: the layer's points moved by where the layer stands.
    const engine::Vec2 finger = layer()->convertToWorldSpace(target) - engine::Vec2(0, 150);
    stage.touch(engine::TouchPhase::Began, layer()->convertToWorldSpace(piece->getPosition()));
    stage.touch(engine::TouchPhase::Moved, finger);
    stage.touch(engine::TouchPhase::Ended, finger);
}

pavoTetris* InProcessGameTest::traySlot(int slot) const {
    // Matches the tag, not the position in the list: the list gets shorter as pieces are played,
    // while a tag stays with its piece.
    for (const auto& piece : layer()->getTrayList())
        if (piece->getTag() == slot) return piece.get();
    return nullptr;
}

std::vector<int> InProcessGameTest::trayTypes() const {
    std::vector<int> types;
    for (const auto& piece : layer()->getTrayList()) types.push_back(piece->getTetrisType());
    return types;
}

engine::RecordingAudio& InProcessGameTest::audio() {
    return dynamic_cast<engine::RecordingAudio&>(engine::Stage::get().audio());
}

int InProcessGameTest::countLog(const std::string& text) const {
    return static_cast<int>(std::ranges::count(logLines, text));
}

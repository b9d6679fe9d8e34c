#include "sim/harness.h"

#include <cmath>
#include <system_error>
#include <thread>

#include "closeVideo.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/sqlite_backend.h"
#include "engine/stage.h"
#include "engine/view.h"
#include "host/resources_folder.h"
#include "host/wall_clock.h"
#include "native_entry.h"
#include "pavoGameScene.h"

namespace sim {
namespace {

engine::Stage& stage() { return engine::Stage::get(); }

std::filesystem::path resolveResources(std::optional<std::filesystem::path> given) {
    if (given) {
        if (!host::looksLikeResources(*given)) throw StartError(given->string() + " is not a resources folder");
        return *given;
    }
    auto found = host::findResources(host::resourcePlaces());
    if (const auto* error = std::get_if<std::string>(&found)) throw StartError(*error);
    return std::get<std::filesystem::path>(found);
}

void writeEntries(engine::SettingsStore& store, const std::vector<engine::SettingsStore::Entry>& entries) {
    for (const auto& e : entries) {
        if (e.type == engine::SettingsStore::Type::Boolean) store.setBool(e.key, e.value != 0);
        else store.setInteger(e.key, e.value);
    }
    store.commit();
}

}  // namespace

SimHarness::SimHarness(GameOptions options, std::optional<std::filesystem::path> resources)
    : options_(std::move(options)), resources_(resolveResources(std::move(resources))) {
    if (options_.dataDir) {
        if (std::string why = engine::createDataFolder(*options_.dataDir); !why.empty()) {
            throw StartError("cannot use " + options_.dataDir->string() + " as the data folder: " + why);
        }
        dataDir_ = *options_.dataDir;
    } else {
        try {
            tempFolder_ = std::make_unique<TempFolder>();
        } catch (const std::exception& e) {
            throw StartError(e.what());
        }
        dataDir_ = tempFolder_->path();
    }
    host_.setVideoReady(options_.video);
    start(true);
}

SimHarness::~SimHarness() { quit(); }

// The process is as new: nothing ran in it yet, or the last run's tearDown put it back.
void SimHarness::start(bool writeSets) {
    log_.reset();  // its destructor restores the default sink
    log_ = std::make_unique<LogCollector>();
    installServices();
    if (writeSets) writeEntries(stage().settings(), options_.sets);
    running_ = true;
    gridz_native_init(nullptr, nullptr);
    if (!stage().launch()) {
        tearDown();
        throw StartError("the game's launch failed");
    }
    waitForGameScene();
}

void SimHarness::installServices() {
    // Another run holding the folder: nothing of this one may reach it, so it stops here, before
    // the --set entries or the game's start-up write anything.
    auto store = engine::openSettingsStore(dataDir_);
    if (!store) throw StartError(engine::folderInUseMessage(dataDir_));
    engine::Stage& s = stage();
    s.resources().setRoot(resources_);
    s.setSettings(std::move(store));
    auto audio = std::make_unique<engine::RecordingAudio>();
    audio_ = audio.get();
    s.setAudio(std::move(audio));
    s.setHostBridge(host_.makeBridge());
    s.setRenderer(std::make_unique<engine::SoftwareRenderer>());
    auto view = std::make_unique<engine::View>("gridz-sim");
    view->setFrameSize(static_cast<float>(options_.frameWidth), static_cast<float>(options_.frameHeight));
    s.setView(std::move(view));
    if (options_.clock) host::pinWallClock(s, *options_.clock);
}

void SimHarness::waitForGameScene() {
    for (int i = 0; i < kStartFrames; ++i) {
        if (gameScene()) return;
        stage().frame(kFrameSeconds);
    }
    if (gameScene()) return;
    tearDown();
    throw StartError("the game scene did not start within " + std::to_string(kStartFrames) + " frames");
}

void SimHarness::tearDown() {
    if (!running_) return;
    running_ = false;
    gridz_native_shutdown();  // commits the store
    audio_ = nullptr;
    log_.reset();
}

void SimHarness::quit() { tearDown(); }

void SimHarness::restart(std::optional<WallClockReading> clock) {
    tearDown();
    if (clock) options_.clock = clock;
    start(false);
}

pavoGameScene* SimHarness::gameScene() const {
    if (!running_) return nullptr;
    engine::Scene* scene = stage().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* game = dynamic_cast<pavoGameScene*>(child)) return game;
    }
    return nullptr;
}

double SimHarness::time() const { return stage().time(); }

void SimHarness::down(engine::Vec2 p) { stage().touch(engine::TouchPhase::Began, p); }
void SimHarness::move(engine::Vec2 p) { stage().touch(engine::TouchPhase::Moved, p); }
void SimHarness::up(engine::Vec2 p) { stage().touch(engine::TouchPhase::Ended, p); }
void SimHarness::cancel(engine::Vec2 p) { stage().touch(engine::TouchPhase::Cancelled, p); }

void SimHarness::tap(engine::Vec2 p) {
    down(p);
    up(p);
}

void SimHarness::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    down(from);
    for (int k = 1; k <= steps; ++k) move(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)));
    up(to);
}

void SimHarness::wait(double seconds) { frames(static_cast<int>(std::llround(seconds / kFrameSeconds))); }

void SimHarness::frames(int count) {
    for (int i = 0; i < count; ++i) stage().frame(kFrameSeconds);
}

void SimHarness::videoClosed(bool fromThread) {
    if (!fromThread) {
        gridz_close_video();
        return;
    }
    std::thread host([] { gridz_close_video(); });
    host.join();
}

void SimHarness::background() { stage().enterBackground(); }
void SimHarness::foreground() { stage().enterForeground(); }

bool SimHarness::snapshot(const std::filesystem::path& file, std::string& error) const {
    const engine::View* view = stage().getView();
    if (!running_ || !view) {
        error = "the game is not running";
        return false;
    }
    engine::Framebuffer frame;
    frame.resize(options_.frameWidth, options_.frameHeight);
    frame.clear({0, 0, 0, 255});
    engine::rasterize(stage().buildDrawList(), view->designToFrame(), frame);
    if (!engine::writePng(frame, file)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

State SimHarness::state() {
    State out;
    if (!running_) return out;
    out.time = stage().time();
    if (const pavoGameScene* scene = gameScene()) readGame(*scene, out);
    out.store = stage().settings().entries();
    if (audio_) out.sounds = audio_->takePlayed();
    out.host = host_.takeCalls();
    out.log = log_->takeLines();
    return out;
}

}  // namespace sim

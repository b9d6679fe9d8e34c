/*
 * Runs the game in this process without a window, by giving the engine's one Stage recording and
 * software-drawn services and then feeding it touches, keys and frames of fixed length. start
 * checks the resources, prepares the data folder and calls launch, which installs the services,
 * runs the native entry and steps frames until the game scene exists. tearDown ends such a run,
 * and restart goes through both on the same data folder. The Stage is shared by the whole process,
 * so only one harness may be running at a time.
 */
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
#include "host/game_resources.h"
#include "host/resources_folder.h"
#include "host/wall_clock.h"
#include "native_entry.h"
#include "host/game_scene.h"
#include "pavoGameScene.h"

namespace sim {
namespace {

engine::Stage& stage() { return engine::Stage::get(); }

// A folder given by the caller is used or refused, never replaced by a search; the search runs
// only when none is given.
engine::Result<std::filesystem::path> resolveResources(std::optional<std::filesystem::path> given) {
    if (!given) return host::findResources(host::resourcePlaces());
    if (!host::looksLikeResources(*given)) return engine::fail(given->string() + " is not a resources folder");
    return *given;
}

// The folder named by the options, created when missing, or else a fresh temporary one.
engine::Result<std::optional<host::TempFolder>> prepareDataFolder(const GameOptions& options) {
    if (options.dataDir) {
        if (engine::Result<void> created = engine::createDataFolder(*options.dataDir); !created) {
            return engine::fail("cannot use " + options.dataDir->string() + " as the data folder: " + created.error());
        }
        // An empty optional is a success here: it tells the constructor to use options.dataDir,
        // while the filled one returned below owns the fresh folder.
        return std::optional<host::TempFolder>();
    }
    engine::Result<host::TempFolder> temp = host::TempFolder::create();
    if (!temp) return engine::fail(temp.error());
    return std::optional<host::TempFolder>(std::move(*temp));
}

// Entries are applied in the order given and committed once at the end; a boolean travels as an
// integer, where anything but 0 means true.
void writeEntries(engine::SettingsStore& store, const std::vector<engine::SettingsStore::Entry>& entries) {
    for (const auto& e : entries) {
        if (e.type == engine::SettingsStore::Type::Boolean) store.setBool(e.key, e.value != 0);
        else store.setInteger(e.key, e.value);
    }
    store.commit();
}

}  // namespace

engine::Result<std::unique_ptr<SimHarness>> SimHarness::start(GameOptions options,
                                                             std::optional<std::filesystem::path> resources) {
    engine::Result<std::filesystem::path> root = resolveResources(std::move(resources));
    if (!root) return engine::fail(root.error());
    // Damaged resources stop the run before the data folder or the store is touched.
    const engine::Result<void> checked = host::checkGameResources(*root, stage().textures());
    if (!checked) return engine::fail(checked.error());
    engine::Result<std::optional<host::TempFolder>> temp = prepareDataFolder(options);
    if (!temp) return engine::fail(temp.error());
    auto harness = std::make_unique<SimHarness>(Key{}, std::move(options), std::move(*root), std::move(*temp));
    // On failure the harness is destroyed on the way out; its destructor's tearDown does nothing
    // if launch has already cleaned up.
    if (engine::Result<void> launched = harness->launch(true); !launched) return engine::fail(launched.error());
    return harness;
}

// dataDir_ is worked out from the members tempFolder_ and options_, not from the moved-from
// parameters, so both must be declared before it. Without a temporary folder options_.dataDir must
// hold a value, which prepareDataFolder has made sure of.
SimHarness::SimHarness(Key, GameOptions options, std::filesystem::path resources,
                       std::optional<host::TempFolder> tempFolder)
    : options_(std::move(options)), resources_(std::move(resources)), tempFolder_(std::move(tempFolder)),
      dataDir_(tempFolder_ ? tempFolder_->path() : *options_.dataDir) {
    host_.setVideoReady(options_.video);
}

SimHarness::~SimHarness() { quit(); }

// The process is as new: nothing ran in it yet, or the last run's tearDown put it back.
engine::Result<void> SimHarness::launch(bool writeSets) {
    // The old collector has to go before the new one is made. A plain assignment would build the
    // new one first and then destroy the old, whose destructor would remove the sink just
    // installed.
    log_.reset();  // its destructor restores the default sink
    log_ = std::make_unique<LogCollector>();
    if (engine::Result<void> installed = installServices(); !installed) return installed;
    // Only the first start writes the --set entries; restart passes false, so values the game has
    // saved since then are kept.
    if (writeSets) writeEntries(stage().settings(), options_.sets);
    // Set before the native entry runs, because tearDown returns at once while this is false and a
    // failed launch would then not be shut down.
    running_ = true;
    gridz_native_init(nullptr, nullptr);
    if (!stage().launch()) {
        tearDown();
        return engine::fail("the game's launch failed");
    }
    return waitForGameScene();
}

engine::Result<void> SimHarness::installServices() {
    // Another run holding the folder: nothing of this one may reach it, so it stops here, before
    // the --set entries or the game's start-up write anything.
    auto store = engine::openSettingsStore(dataDir_);
    if (!store) return engine::fail(engine::folderInUseMessage(dataDir_));
    engine::Stage& s = stage();
    s.resources().setRoot(resources_);
    s.setSettings(std::move(store));
    auto audio = std::make_unique<engine::RecordingAudio>();
    // The Stage owns the recorder; this borrowed pointer lets state() collect the sounds, and
    // tearDown clears it.
    audio_ = audio.get();
    s.setAudio(std::move(audio));
    s.setHostBridge(host_.makeBridge());
    s.setRenderer(std::make_unique<engine::SoftwareRenderer>());
    auto view = std::make_unique<engine::View>("gridz-sim");
    view->setFrameSize(static_cast<float>(options_.frameWidth), static_cast<float>(options_.frameHeight));
    s.setView(std::move(view));
    if (options_.clock) host::pinWallClock(s, *options_.clock);
    return {};
}

engine::Result<void> SimHarness::waitForGameScene() {
    for (int i = 0; i < kStartFrames; ++i) {
        if (gameScene()) return {};
        stage().frame(kFrameSeconds);
    }
    // The loop tests before each frame, so a scene that appears during the last one is seen only
    // by this extra test.
    if (gameScene()) return {};
    tearDown();
    return engine::fail("the game scene did not start within " + std::to_string(kStartFrames) + " frames");
}

void SimHarness::tearDown() {
    if (!running_) return;
    // Cleared first, so that a later call, such as the destructor's after quit(), does nothing.
    running_ = false;
    gridz_native_shutdown();  // commits the store
    audio_ = nullptr;
    // Dropped after the shutdown, so that lines logged while the game closes still reach the
    // collector.
    log_.reset();
}

void SimHarness::quit() { tearDown(); }

engine::Result<void> SimHarness::restart(std::optional<WallClockReading> clock) {
    tearDown();
    // A new clock stays in the options for later restarts too; without one the earlier setting is
    // used again.
    if (clock) options_.clock = clock;
    // A new start checks the resources again, as a new process would.
    if (engine::Result<void> checked = host::checkGameResources(resources_, stage().textures()); !checked) {
        // The game stays down after this failure: gameScene() answers null and state() an empty
        // state.
        return checked;
    }
    return launch(false);
}

pavoGameScene* SimHarness::gameScene() const {
    return running_ ? host::findGameScene(stage()) : nullptr;
}

double SimHarness::time() const { return stage().time(); }

void SimHarness::down(engine::Vec2 p) { stage().touch(engine::TouchPhase::Began, p, 0, pointer_); }
void SimHarness::move(engine::Vec2 p) { stage().touch(engine::TouchPhase::Moved, p, 0, pointer_); }
void SimHarness::up(engine::Vec2 p) { stage().touch(engine::TouchPhase::Ended, p, 0, pointer_); }
void SimHarness::cancel(engine::Vec2 p) { stage().touch(engine::TouchPhase::Cancelled, p, 0, pointer_); }

// The game acts on the press; the release carries nothing the engine passes on.
void SimHarness::key(engine::KeySource source, const std::string& name) { stage().key({source, name, false}); }

// No frame runs between the two calls, so press and release happen at the same virtual time.
void SimHarness::tap(engine::Vec2 p) {
    down(p);
    up(p);
}

void SimHarness::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    down(from);
    // The moves are evenly spaced and the last one is at the end point: 4 steps from x 0 to x 100
    // move to 25, 50, 75 and 100. The release follows there.
    for (int k = 1; k <= steps; ++k) move(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)));
    up(to);
}

// Time passes in whole frames, rounded to the nearest: with frames of 1/60 s, 0.02 s is 1.2 frames
// and runs one, while 0.005 s is 0.3 and runs none.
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
    // Joining makes the call finish before the next command runs, so the order of the script holds
    // although the report came from another thread.
    host.join();
}

void SimHarness::background() { stage().enterBackground(); }
void SimHarness::foreground() { stage().enterForeground(); }

engine::Result<void> SimHarness::snapshot(const std::filesystem::path& file) const {
    const engine::View* view = stage().getView();
    if (!running_ || !view) return engine::fail("the game is not running");
    engine::Framebuffer frame;
    frame.resize(options_.frameWidth, options_.frameHeight);
    // Starts from opaque black, so parts of the frame that the scene leaves undrawn are not
    // transparent in the PNG. No frame is stepped, so a snapshot leaves the virtual time alone.
    frame.clear({0, 0, 0, 255});
    engine::rasterize(stage().buildDrawList(), view->designToFrame(), frame);
    if (!engine::writePng(frame, file)) return engine::fail("cannot write " + file.string());
    return {};
}

// Reading also empties: the host calls and log lines are handed over, so each state holds those
// since the one before. A caller that wants them twice must keep the result.
host::State SimHarness::state() {
    host::State out;
    if (!running_) return out;
    out.time = stage().time();
    // The scene may be absent while the game runs; the scene's part of the state then keeps its
    // defaults.
    if (const pavoGameScene* scene = gameScene()) host::readGame(*scene, out);
    out.store = stage().settings().entries();
    if (audio_) out.sounds = audio_->takePlayed();
    out.host = host_.takeCalls();
    out.log = log_->takeLines();
    return out;
}

}  // namespace sim

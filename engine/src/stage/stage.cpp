#include "engine/stage.h"

#include <sys/time.h>

#include "engine/log.h"
#include "engine/node.h"

namespace engine {

Stage& Stage::get() {
    static Stage stage;
    return stage;
}

Stage::Stage()
    : audio_(std::make_unique<RecordingAudio>()),
      settings_(makeMemoryStore()),
      bridge_(std::make_unique<RegistryBridge>()),
      mainThread_(std::this_thread::get_id()) {
    // Touch the release pool first so that it outlives the stage, which drains it on the way out.
    releasePoolSize();
}

Stage::~Stage() {
    dropScene();
    scheduled_.clear();
    events_.removeAll();
    drainReleasePool();
}

// ---- scenes ----

void Stage::runWithScene(Scene* scene) {
    if (running_) {
        replaceScene(scene);
        return;
    }
    if (!scene) {
        logError("engine", "runWithScene: the scene is null");
        return;
    }
    running_ = scene;
    scene->onEnter();
    markDirty();
}

void Stage::replaceScene(Scene* scene) {
    if (!scene) {
        logError("engine", "replaceScene: the scene is null");
        return;
    }
    if (scene == running_.get()) return;
    const RefPtr<Scene> keep(scene);
    dropScene();
    running_ = scene;
    scene->onEnter();
    markDirty();
}

void Stage::dropScene() {
    if (!running_) return;
    const RefPtr<Scene> old = running_;
    running_.reset();
    old->onExit();
    old->cleanup();
}

// ---- view ----

void Stage::setView(std::unique_ptr<View> view) {
    view_ = std::move(view);
    markDirty();
}

Size Stage::getWinSize() const { return currentView().getDesignResolutionSize(); }

Size Stage::getVisibleSize() const { return currentView().getVisibleSize(); }

Vec2 Stage::getVisibleOrigin() const { return currentView().getVisibleOrigin(); }

// ---- frame loop ----

void Stage::frame(double dt) {
    if (!loopRunning_) return;
    drainQueue();
    time_ += dt;  // callbacks of this frame see the time the actions have reached
    advance(static_cast<float>(dt));
    if (dirty_) draw();
    settings_->commit();
    drainReleasePool();
}

void Stage::draw() {
    dirty_ = false;
    const DrawList list = buildDrawList();
    if (renderer_) renderer_->present(list, currentView());
    ++framesDrawn_;
}

DrawList Stage::buildDrawList() const {
    DrawList list;
    if (running_) running_->visit(list, Affine::identity(), 1.0f);
    return list;
}

void Stage::runOnMainThread(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(task));
}

void Stage::drainQueue() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(queueMutex_);
        tasks.swap(queue_);
    }
    // Tasks queued by these tasks wait for the next frame.
    for (auto& task : tasks) task();
}

// ---- life cycle ----

bool Stage::launch() {
    Application* app = Application::current();
    if (!app) {
        logError("engine", "launch: no application object was made");
        return false;
    }
    attributes_ = app->contextAttributes();
    return app->applicationDidFinishLaunching();
}

void Stage::enterBackground() {
    if (Application* app = Application::current()) app->applicationDidEnterBackground();
    settings_->commit();
}

void Stage::enterForeground() {
    if (Application* app = Application::current()) app->applicationWillEnterForeground();
    markDirty();  // the surface may have been lost while away
}

void Stage::shutdown() {
    dropScene();
    scheduled_.clear();
    drainReleasePool();
    settings_->commit();
}

void Stage::touch(TouchPhase phase, Vec2 designPoint, int id) {
    markDirty();
    events_.dispatchTouch(phase, designPoint, id);
}

// ---- services ----

void Stage::setAudio(std::unique_ptr<AudioEngine> audio) {
    audio_ = audio ? std::move(audio) : std::make_unique<RecordingAudio>();
}

void Stage::setSettings(std::unique_ptr<SettingsStore> settings) {
    settings_ = settings ? std::move(settings) : makeMemoryStore();
}

void Stage::setHostBridge(std::unique_ptr<HostBridge> bridge) {
    bridge_ = bridge ? std::move(bridge) : std::make_unique<RegistryBridge>();
}

void Stage::setRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = std::move(renderer);
    markDirty();
}

void Stage::wallClock(long& seconds, long& microseconds) const {
    if (wallClock_) {
        wallClock_(seconds, microseconds);
        return;
    }
    timeval now{};
    gettimeofday(&now, nullptr);
    seconds = static_cast<long>(now.tv_sec);
    microseconds = static_cast<long>(now.tv_usec);
}

void Stage::reset() {
    dropScene();
    scheduled_.clear();
    events_.removeAll();
    {
        std::lock_guard lock(queueMutex_);
        queue_.clear();
    }
    drainReleasePool();
    view_.reset();
    atlases_.clear();
    textures_.clear();
    resources_ = Resources{};
    audio_ = std::make_unique<RecordingAudio>();
    settings_ = makeMemoryStore();
    bridge_ = std::make_unique<RegistryBridge>();
    renderer_.reset();
    frameInterval_ = 1.0 / 60.0;
    time_ = 0;
    loopRunning_ = true;
    dirty_ = true;
    framesDrawn_ = 0;
    mainThread_ = std::this_thread::get_id();
    attributes_ = {};
    wallClock_ = {};
}

}  // namespace engine

/*
 * Runs the one stage of the process: it owns the running scene and the services, and the host
 * drives it through launch, frame, input and life cycle calls. A frame runs queued tasks, then
 * actions and timers, draws only if something marked it dirty, commits the settings and drains the
 * release pool. Teardown lets the nodes go while the services still stand, because nodes reach
 * back into them.
 */
#include "engine/stage.h"

#include <sys/time.h>

#include "engine/misuse.h"
#include "engine/node.h"
#include "stage/scheduler.h"
#include "stage/stage_internals.h"

namespace engine {

// Everything reset puts back to its default, as one value.
struct Stage::Services {
    View defaultView{""};  // the game's name and design size, while no host or game has set a view
    std::unique_ptr<View> view;
    Resources resources;
    // The caches hold references to the members above them, so the declaration order matters:
    // members are built from the top down and destroyed in reverse.
    TextureCache textures{resources};
    AtlasCache atlases{resources, textures};
    EventDispatcher events;
    Scheduler scheduler;
    std::unique_ptr<AudioEngine> audio = std::make_unique<RecordingAudio>();
    std::unique_ptr<SettingsStore> settings = makeMemoryStore();
    std::unique_ptr<HostBridge> bridge = std::make_unique<RegistryBridge>();
    std::unique_ptr<Renderer> renderer;
    std::function<void(long&, long&)> wallClock;
};

// The first call builds the stage and records its thread in mainThread_, so it belongs on the main
// thread.
Stage& Stage::get() {
    static Stage stage;
    return stage;
}

Stage::Stage() : mainThread_(std::this_thread::get_id()) {
    // Touch the release pool first so that it outlives the stage, which drains it on the way out.
    releasePoolSize();
    services_ = std::make_unique<Services>();
}

Stage::~Stage() { dropEverything(); }

// ---- scenes ----

void Stage::runWithScene(Scene* scene) {
    if (running_) {
        replaceScene(scene);
        return;
    }
    if (!scene) {
        misuse("runWithScene: the scene is null");
        return;
    }
    // Set before onEnter, so that a runWithScene call made while entering takes the replace path
    // above.
    running_ = scene;
    scene->onEnter();
    markDirty();
}

void Stage::replaceScene(Scene* scene) {
    if (!scene) {
        misuse("replaceScene: the scene is null");
        return;
    }
    if (scene == running_.get()) return;
    // The old scene may hold the last reference to the new one; without this one, dropping the old
    // scene could destroy both.
    const RefPtr<Scene> keep(scene);
    dropScene();
    running_ = scene;
    scene->onEnter();
    markDirty();
}

void Stage::dropScene() {
    if (!running_) return;
    // `old` keeps the scene alive through onExit and cleanup. running_ is emptied first, so a
    // nested dropScene returns at once instead of exiting the scene twice.
    const RefPtr<Scene> old = running_;
    running_.reset();
    old->onExit();
    old->cleanup();
}

// The scene, every action, timer and listener, and the queue go while the services still stand:
// the nodes they release reach back into the stage as they are destroyed.
void Stage::dropEverything() {
    dropScene();
    services_->scheduler.clear();
    services_->events.removeAll();
    {
        std::lock_guard lock(queueMutex_);
        queue_.clear();
    }
    // Drained last, to catch what the steps above put into the pool.
    drainReleasePool();
}

// ---- view ----

void Stage::setView(std::unique_ptr<View> view) {
    // Null is allowed: currentView() then falls back to the default view.
    services_->view = std::move(view);
    markDirty();
}

View* Stage::getView() const { return services_->view.get(); }

const View& Stage::currentView() const { return services_->view ? *services_->view : services_->defaultView; }

void Stage::describeGame(GameDescription game) {
    View view{std::string(game.name)};
    view.setFrameSize(game.designSize.width, game.designSize.height);
    view.setDesignResolutionSize(game.designSize.width, game.designSize.height, ResolutionPolicy::ShowAll);
    // Only the fallback changes; a view given to setView stays in effect.
    services_->defaultView = std::move(view);
    markDirty();
}

GameDescription Stage::game() const {
    // Read from the default view even while a host's view is set, so the answer stays what
    // describeGame was given.
    return {services_->defaultView.title(), services_->defaultView.getDesignResolutionSize()};
}

Size Stage::getWinSize() const { return currentView().getDesignResolutionSize(); }

Size Stage::getVisibleSize() const { return currentView().getVisibleSize(); }

Vec2 Stage::getVisibleOrigin() const { return currentView().getVisibleOrigin(); }

// ---- frame loop ----

void Stage::frame(double dt) {
    if (!loop_.running) return;
    advance(dt);
    if (loop_.dirty) draw();
    services_->settings->commit();
    drainReleasePool();
}

void Stage::advance(double dt) {
    if (!loop_.running) return;
    drainQueue();
    loop_.time += dt;  // callbacks of this frame see the time the actions have reached
    // The result covers actions only. A timer callback that changes the picture depends on the
    // calls it makes to mark the frame dirty.
    if (services_->scheduler.advance(static_cast<float>(dt))) markDirty();
}

void Stage::draw() {
    // Cleared before the list is built, so that a markDirty during the visit or the present asks
    // for another draw.
    loop_.dirty = false;
    const DrawList list = buildDrawList();
    if (services_->renderer) services_->renderer->present(list, currentView());
    // Counts without a renderer too, when the list is built and dropped.
    ++loop_.framesDrawn;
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
        // The lock covers only the swap. A task may call runOnMainThread, which takes the same
        // mutex and would block if it were held while tasks run.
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
        misuse("launch: no application object was made");
        return false;
    }
    // Stored before the application's launch code runs, so that the code can rely on them.
    loop_.attributes = app->contextAttributes();
    return app->applicationDidFinishLaunching();
}

void Stage::enterBackground() {
    if (Application* app = Application::current()) app->applicationDidEnterBackground();
    // Comes after the application's callback, so that settings written there are saved before the
    // process may be suspended.
    services_->settings->commit();
}

void Stage::enterForeground() {
    if (Application* app = Application::current()) app->applicationWillEnterForeground();
    markDirty();  // the surface may have been lost while away
}

void Stage::changeFrame(Size launchFrame) {
    if (Application* app = Application::current()) app->applicationDidChangeFrame(launchFrame);
    markDirty();
}

// Unlike dropEverything, this leaves listeners and queued tasks in place. The commit is last so
// that it includes settings written while the scene exits and its nodes are destroyed.
void Stage::shutdown() {
    dropScene();
    services_->scheduler.clear();
    drainReleasePool();
    services_->settings->commit();
}

void Stage::touch(TouchPhase phase, Vec2 designPoint, int id, PointerKind kind) {
    markDirty();
    // The scene pointer is null when no scene is running.
    services_->events.dispatchTouch(running_.get(), phase, designPoint, id, kind);
}

void Stage::key(const KeyPress& press) {
    markDirty();
    services_->events.dispatchKey(press);
}

// ---- services ----

Resources& Stage::resources() { return services_->resources; }

TextureCache& Stage::textures() { return services_->textures; }

AtlasCache& Stage::atlases() { return services_->atlases; }

EventDispatcher& Stage::events() { return services_->events; }

Scheduler& StageInternals::scheduler(Stage& stage) { return stage.services_->scheduler; }

void Stage::holdAllBut(Node& node) { services_->scheduler.holdAllBut(node); }
void Stage::releaseHold() { services_->scheduler.releaseHold(); }

AudioEngine& Stage::audio() { return *services_->audio; }

SettingsStore& Stage::settings() { return *services_->settings; }

HostBridge& Stage::hostBridge() { return *services_->bridge; }

Renderer* Stage::renderer() const { return services_->renderer.get(); }

void Stage::setAudio(std::unique_ptr<AudioEngine> audio) {
    // Null brings back the default instead of an empty pointer, because audio() dereferences it
    // unchecked. The settings and the bridge follow the same rule; the renderer may be null, and
    // draw() checks for it.
    services_->audio = audio ? std::move(audio) : std::make_unique<RecordingAudio>();
}

void Stage::setSettings(std::unique_ptr<SettingsStore> settings) {
    services_->settings = settings ? std::move(settings) : makeMemoryStore();
}

void Stage::setHostBridge(std::unique_ptr<HostBridge> bridge) {
    services_->bridge = bridge ? std::move(bridge) : std::make_unique<RegistryBridge>();
}

void Stage::setRenderer(std::unique_ptr<Renderer> renderer) {
    services_->renderer = std::move(renderer);
    markDirty();
}

void Stage::setWallClock(std::function<void(long&, long&)> clock) { services_->wallClock = std::move(clock); }

// The microseconds are the part within the second: 12.5 seconds reads as 12 and 500000.
void Stage::wallClock(long& seconds, long& microseconds) const {
    if (services_->wallClock) {
        services_->wallClock(seconds, microseconds);
        return;
    }
    timeval now{};
    gettimeofday(&now, nullptr);
    seconds = static_cast<long>(now.tv_sec);
    microseconds = static_cast<long>(now.tv_usec);
}

// The Stage object itself stays, so references from get() remain valid, but those to a service,
// such as one from textures(), do not.
void Stage::reset() {
    dropEverything();
    // The old services go after the new ones are in place, so that whatever they release while
    // they are destroyed finds a whole stage.
    services_ = std::make_unique<Services>();
    loop_ = Loop{};
    // The thread that calls reset is the recorded one from here on.
    mainThread_ = std::this_thread::get_id();
}

}  // namespace engine

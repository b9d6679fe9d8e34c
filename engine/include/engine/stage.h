#pragma once
// The stage runs the frame loop of the one running scene and holds the engine's services.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/host_bridge.h"
#include "engine/input.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/settings.h"
#include "engine/view.h"

namespace engine {

class Node;
class Scene;

struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// The application delegate's base. Constructing one makes it the process's application object.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    // The frame changed shape while the game runs (a turned phone, a browser toolbar shown or
    // hidden); `launchFrame` is the frame a launch would see now. By default nothing is laid out
    // again: the view keeps its design size and shows it whole in the new frame.
    virtual void applicationDidChangeFrame(Size /*launchFrame*/) {}
    virtual ContextAttributes contextAttributes() { return {}; }

    // The current application object, or nullptr.
    static Application* current();
    // Takes ownership of a delegate made by the native entry; it lives until the process ends.
    static void adopt(std::unique_ptr<Application> app);
};

class Stage {
public:
    // The process's one stage. Everything but runOnMainThread belongs to the main thread, which
    // is the thread that first called get() (or the last reset()).
    static Stage& get();

    // Scenes. The first scene is entered at once; a replacement takes over at once too (the old
    // scene exits and is cleaned up before the new one enters).
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }

    // The game, as its native entry describes it; until then an empty name and no size. Reset
    // forgets it, as a new process has not heard of it yet.
    void describeGame(GameDescription game);
    GameDescription game() const;

    // View and sizes. Without a view the design size and the frame are the game's design size.
    void setView(std::unique_ptr<View> view);
    View* getView() const;
    Size getWinSize() const;       // the design size
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // The frame loop. Hosts call frame() every frame interval with the elapsed time; it drains the
    // main-thread queue, advances timers and actions, draws when something changed, commits the
    // settings store and drains the release pool. While the loop is stopped, frame() does nothing.
    void setFrameInterval(double seconds) { loop_.frameInterval = seconds; }
    double getFrameInterval() const { return loop_.frameInterval; }
    void frame(double dt);
    // The first part of a frame alone: drains the main-thread queue and advances timers and
    // actions by dt, drawing and committing nothing (the next frame does); nothing while the loop
    // is stopped. A host may run it ahead of its first frame, so that what the launch scheduled
    // is done in a task of its own.
    void advance(double dt);
    void stopLoop() { loop_.running = false; }
    void startLoop() { loop_.running = true; }
    bool isLoopRunning() const { return loop_.running; }
    // Virtual seconds the loop has advanced.
    double time() const { return loop_.time; }
    // Frames drawn since start (visited and handed to the renderer, if there is one).
    std::uint64_t framesDrawn() const { return loop_.framesDrawn; }
    // Any node mutation, action step or input marks the frame dirty; an idle frame draws nothing.
    void markDirty() { loop_.dirty = true; }
    bool isDirty() const { return loop_.dirty; }
    // Builds the running scene's draw list now (for snapshots and benchmarks).
    DrawList buildDrawList() const;

    // Platform glue, after the native entry made the application object: asks it for its context
    // attributes, then runs its launch handler. A host that made its own drawing surface sets the
    // view first. False when there is no application or its launch failed.
    bool launch();
    const ContextAttributes& contextAttributes() const { return loop_.attributes; }

    // Application life cycle, as the platform reports it. Background commits the store.
    void enterBackground();
    void enterForeground();
    // The view's frame changed shape; the application may lay the game out again for
    // `launchFrame`, the frame a launch would see now. The next frame is drawn whole.
    void changeFrame(Size launchFrame);
    // Exit: commits the store and releases the scene.
    void shutdown();

    // Input: one phase of the single touch, in design points; dispatched at once. The kind of
    // pointer is the one the touch began with.
    void touch(TouchPhase phase, Vec2 designPoint, int id = 0, PointerKind kind = PointerKind::Finger);
    // A key or game-controller button went down; dispatched at once.
    void key(const KeyPress& press);

    // Holds the scene still but for `node`: only the actions and timers of `node` and the nodes
    // under it advance, as a host's full-screen video stops the game under it while its own panel
    // plays; input and drawing go on. Released by releaseHold (or when `node` goes).
    void holdAllBut(Node& node);
    void releaseHold();

    // The one thread-safe entry: `task` runs on the main thread at the start of the next frame.
    void runOnMainThread(std::function<void()> task);
    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // Services. Defaults: recording audio, memory store, empty registry bridge, no renderer.
    Resources& resources();
    TextureCache& textures();
    AtlasCache& atlases();
    EventDispatcher& events();
    AudioEngine& audio();
    void setAudio(std::unique_ptr<AudioEngine> audio);
    SettingsStore& settings();
    void setSettings(std::unique_ptr<SettingsStore> settings);
    HostBridge& hostBridge();
    void setHostBridge(std::unique_ptr<HostBridge> bridge);
    Renderer* renderer() const;
    void setRenderer(std::unique_ptr<Renderer> renderer);

    // The wall clock (seconds and microseconds since the epoch): gettimeofday unless a host
    // replaces it (the simulator pins it so that runs are repeatable).
    void wallClock(long& seconds, long& microseconds) const;
    void setWallClock(std::function<void(long&, long&)> clock);

    // Back to how a new process has it: drops the scene, listeners, timers, caches and queue, puts
    // in a new set of default services and makes the calling thread the main thread.
    void reset();

private:
    // The engine core's way in to what only it may touch (src/stage/stage_internals.h).
    friend struct StageInternals;
    struct Services;
    // What the frame loop has counted and been told; reset starts it anew.
    struct Loop {
        double frameInterval = 1.0 / 60.0;
        double time = 0;
        bool running = true;
        bool dirty = true;
        std::uint64_t framesDrawn = 0;
        ContextAttributes attributes;
    };

    Stage();
    ~Stage();
    void drainQueue();
    void draw();
    void dropScene();
    void dropEverything();
    const View& currentView() const;

    RefPtr<Scene> running_;
    std::unique_ptr<Services> services_;  // every service and the view, replaced whole by reset
    Loop loop_;
    std::thread::id mainThread_;
    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine

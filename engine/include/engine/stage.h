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
class Action;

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

    // View and sizes. Without a view the design size is 750 x 1334 and the frame the same.
    void setView(std::unique_ptr<View> view);
    View* getView() const { return view_.get(); }
    Size getWinSize() const;       // the design size
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // The frame loop. Hosts call frame() every frame interval with the elapsed time; it drains the
    // main-thread queue, advances timers and actions, draws when something changed, commits the
    // settings store and drains the release pool. While the loop is stopped, frame() does nothing.
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double getFrameInterval() const { return frameInterval_; }
    void frame(double dt);
    void stopLoop() { loopRunning_ = false; }
    void startLoop() { loopRunning_ = true; }
    bool isLoopRunning() const { return loopRunning_; }
    // Virtual seconds the loop has advanced.
    double time() const { return time_; }
    // Frames drawn since start (visited and handed to the renderer, if there is one).
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // Any node mutation, action step or input marks the frame dirty; an idle frame draws nothing.
    void markDirty() { dirty_ = true; }
    bool isDirty() const { return dirty_; }
    // Builds the running scene's draw list now (for snapshots and benchmarks).
    DrawList buildDrawList() const;

    // Platform glue, after the native entry made the application object: asks it for its context
    // attributes, then runs its launch handler. A host that made its own drawing surface sets the
    // view first. False when there is no application or its launch failed.
    bool launch();
    const ContextAttributes& contextAttributes() const { return attributes_; }

    // Application life cycle, as the platform reports it. Background commits the store.
    void enterBackground();
    void enterForeground();
    // Exit: commits the store and releases the scene.
    void shutdown();

    // Input: one phase of the single touch, in design points; dispatched at once.
    void touch(TouchPhase phase, Vec2 designPoint, int id = 0);

    // The one thread-safe entry: `task` runs on the main thread at the start of the next frame.
    void runOnMainThread(std::function<void()> task);
    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // Services. Defaults: recording audio, memory store, empty registry bridge, no renderer.
    Resources& resources() { return resources_; }
    TextureCache& textures() { return textures_; }
    AtlasCache& atlases() { return atlases_; }
    EventDispatcher& events() { return events_; }
    AudioEngine& audio() { return *audio_; }
    void setAudio(std::unique_ptr<AudioEngine> audio);
    SettingsStore& settings() { return *settings_; }
    void setSettings(std::unique_ptr<SettingsStore> settings);
    HostBridge& hostBridge() { return *bridge_; }
    void setHostBridge(std::unique_ptr<HostBridge> bridge);
    Renderer* renderer() const { return renderer_.get(); }
    void setRenderer(std::unique_ptr<Renderer> renderer);

    // The wall clock (seconds and microseconds since the epoch): gettimeofday unless a host
    // replaces it (the simulator pins it so that runs are repeatable).
    void wallClock(long& seconds, long& microseconds) const;
    void setWallClock(std::function<void(long&, long&)> clock) { wallClock_ = std::move(clock); }

    // Tests: drop the scene, listeners, timers, caches and queue, and restore the default services.
    void reset();

    // Used by nodes and actions (internal). Entries of a node advance only while it is running;
    // a node removes its entries when it is cleaned up or destroyed.
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeActionsFor(Node* target);
    std::size_t actionCountFor(const Node* target) const;
    void addTimer(Node* target, const std::string& key, float delay, std::function<void(float)> cb);
    void removeTimer(Node* target, const std::string& key);
    void removeTimersFor(Node* target);
    bool hasTimer(const Node* target, const std::string& key) const;

private:
    struct Scheduled;

    Stage();
    ~Stage();
    void advance(float dt);
    void stepAction(Scheduled& entry, float dt);
    void stepTimer(Scheduled& entry, float dt);
    void unschedule(Scheduled& entry);
    void drainQueue();
    void draw();
    void dropScene();
    const View& currentView() const { return view_ ? *view_ : defaultView_; }

    RefPtr<Scene> running_;
    std::unique_ptr<View> view_;
    View defaultView_{"gridz"};
    Resources resources_;
    TextureCache textures_{resources_};
    AtlasCache atlases_{resources_, textures_};
    EventDispatcher events_;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<HostBridge> bridge_;
    std::unique_ptr<Renderer> renderer_;
    std::vector<std::shared_ptr<Scheduled>> scheduled_;  // actions and timers, in start order
    double frameInterval_ = 1.0 / 60.0;
    double time_ = 0;
    bool loopRunning_ = true;
    bool dirty_ = true;
    std::uint64_t framesDrawn_ = 0;
    std::thread::id mainThread_;
    ContextAttributes attributes_;
    std::function<void(long&, long&)> wallClock_;
    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine

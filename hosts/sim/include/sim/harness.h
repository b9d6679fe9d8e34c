#pragma once
// Runs the real game on the headless stage with a virtual clock: the real start-up path, the real
// store, the real scene graph. One harness at a time owns the process's stage.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/result.h"
#include "host/state.h"
#include "host/temp_folder.h"
#include "sim/host_recorder.h"
#include "sim/log_collector.h"
#include "sim/options.h"

class pavoGameScene;

namespace sim {

inline constexpr double kFrameSeconds = 1.0 / 60.0;
// Start-up gets this many frames to reach the game scene.
inline constexpr int kStartFrames = 600;

class SimHarness {
public:
    // Starts the game, or says why it could not. `resources` defaults to the one
    // host::findResources finds; damaged resources (host::checkGameResources) refuse the start
    // before the data folder is made or the store opened.
    static engine::Result<std::unique_ptr<SimHarness>> start(GameOptions options,
                                                             std::optional<std::filesystem::path> resources = {});
    // Only start() builds a harness; the key keeps the constructor to it while make_unique can call it.
    class Key {
        friend class SimHarness;
        Key() = default;
    };
    SimHarness(Key, GameOptions options, std::filesystem::path resources, std::optional<host::TempFolder> tempFolder);
    ~SimHarness();
    SimHarness(const SimHarness&) = delete;
    SimHarness& operator=(const SimHarness&) = delete;

    // One phase of the single touch, in design points, dispatched at once.
    void down(engine::Vec2 p);
    void move(engine::Vec2 p);
    void up(engine::Vec2 p);
    void cancel(engine::Vec2 p);
    void tap(engine::Vec2 p);
    // down at `from`, `steps` moves along the line, up at `to`.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 8);
    // What the touches from now on come from (a finger until told otherwise).
    void setPointer(engine::PointerKind kind) { pointer_ = kind; }
    // Presses and releases a key (as SDL names it) or a game-controller button.
    void key(engine::KeySource source, const std::string& name);

    // Advances the virtual clock by whole frames of 1/60 s (the nearest count to `seconds`).
    void wait(double seconds);
    void frames(int count);

    void setVideo(bool ready) { host_.setVideoReady(ready); }
    // The host reports a closed rewarded video, on this thread or from a new one (joined here;
    // the gift then arrives through the main-thread queue at the next frame).
    void videoClosed(bool fromThread);
    void background();
    void foreground();

    // Writes the current frame as a PNG, or says why it cannot.
    engine::Result<void> snapshot(const std::filesystem::path& file) const;
    // Reads the game; sounds, host calls and log lines are those since the previous state().
    host::State state();

    // Stops the game and commits the store; the harness then only answers dataDir().
    void quit();
    // An application restart: quit, then start again on the same data folder (the --set entries
    // are not written again; the resources are checked again). `clock` replaces the pinned wall
    // clock when given. Fails, with the harness stopped, when the game does not start again.
    engine::Result<void> restart(std::optional<WallClockReading> clock = {});

    bool running() const { return running_; }
    pavoGameScene* gameScene() const;
    const std::filesystem::path& dataDir() const { return dataDir_; }
    double time() const;

private:
    engine::Result<void> launch(bool writeSets);
    engine::Result<void> installServices();
    engine::Result<void> waitForGameScene();
    void tearDown();

    GameOptions options_;
    std::filesystem::path resources_;
    std::optional<host::TempFolder> tempFolder_;
    std::filesystem::path dataDir_;
    HostRecorder host_;
    std::unique_ptr<LogCollector> log_;
    engine::RecordingAudio* audio_ = nullptr;  // owned by the stage while running
    bool running_ = false;
    engine::PointerKind pointer_ = engine::PointerKind::Finger;
};

}  // namespace sim

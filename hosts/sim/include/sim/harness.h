#pragma once
// Runs the real game on the headless stage with a virtual clock: the real start-up path, the real
// store, the real scene graph. One harness at a time owns the process's stage.
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/audio.h"
#include "engine/geometry.h"
#include "sim/host_recorder.h"
#include "sim/log_collector.h"
#include "sim/options.h"
#include "sim/state.h"
#include "sim/temp_folder.h"

class pavoGameScene;

namespace sim {

// The game could not be started; the message says why.
class StartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr double kFrameSeconds = 1.0 / 60.0;
// Start-up gets this many frames to reach the game scene.
inline constexpr int kStartFrames = 600;

class SimHarness {
public:
    // Starts the game (throws StartError). `resources` defaults to the one host::findResources finds.
    explicit SimHarness(GameOptions options, std::optional<std::filesystem::path> resources = {});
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

    // Advances the virtual clock by whole frames of 1/60 s (the nearest count to `seconds`).
    void wait(double seconds);
    void frames(int count);

    void setVideo(bool ready) { host_.setVideoReady(ready); }
    // The host reports a closed rewarded video, on this thread or from a new one (joined here;
    // the gift then arrives through the main-thread queue at the next frame).
    void videoClosed(bool fromThread);
    void background();
    void foreground();

    // The current frame as a PNG; false with `error` set when it cannot be written.
    bool snapshot(const std::filesystem::path& file, std::string& error) const;
    // Reads the game; sounds, host calls and log lines are those since the previous state().
    State state();

    // Stops the game and commits the store; the harness then only answers dataDir().
    void quit();
    // An application restart: quit, then start again on the same data folder (the --set entries
    // are not written again). `clock` replaces the pinned wall clock when given.
    void restart(std::optional<WallClockReading> clock = {});

    bool running() const { return running_; }
    pavoGameScene* gameScene() const;
    const std::filesystem::path& dataDir() const { return dataDir_; }
    double time() const;

private:
    void start(bool writeSets);
    void installServices();
    void waitForGameScene();
    void tearDown();

    GameOptions options_;
    std::filesystem::path resources_;
    std::unique_ptr<TempFolder> tempFolder_;
    std::filesystem::path dataDir_;
    HostRecorder host_;
    std::unique_ptr<LogCollector> log_;
    engine::RecordingAudio* audio_ = nullptr;  // owned by the stage while running
    bool running_ = false;
};

}  // namespace sim

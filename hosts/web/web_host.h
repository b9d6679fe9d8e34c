#pragma once
// The game in a browser page: the stage's services from the web backend, the host activity's
// methods from the page's script, and a debug state the page (and its test) can read.
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/web_backend.h"

namespace engine {
class MemoryFiles;
class Stage;
}  // namespace engine

namespace gridz::web {

// The localStorage key that holds the settings store.
inline constexpr const char* kStorageKey = "gridz.settings";
// The folder the page's downloaded files are named under (their paths in gridz.data.json).
inline constexpr const char* kResourceRoot = "/Resources";

class WebHost {
public:
    // The stage's resources are read from `files`, the page's download.
    WebHost(engine::Stage& stage, std::shared_ptr<const engine::MemoryFiles> files);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // The settings store in localStorage: only once the resources have passed their check.
    void openStore();
    // The renderer the page asks for, and the canvas's WebGL context ahead of it for the GPU's.
    void openContext();
    // The canvas's renderer (after openContext): the GPU's unless the page asks for software or
    // has no WebGL.
    void openRenderer();
    // The native entry, then the launch (after openRenderer); false when the game did not start.
    bool start();
    // Once the game scene runs: the code of a touch and a drop run once with nothing to act on,
    // so the browser, which compiles WebAssembly on a function's first call, has compiled it
    // before the first drop. Changes nothing; false (and nothing run) while there is no game scene.
    bool warmUp();
    // The simulator's state fields, read from the running game; sounds, host calls and log lines
    // are those since the previous call.
    const std::string& stateJson();
    // The view's frame size, design size and design-to-frame transform.
    const std::string& viewJson();
    // Which renderer draws; for the GPU also the current frame drawn again by both renderers:
    // how far apart they are, its size, draw calls and bytes uploaded.
    const std::string& rendererJson();
    // Records a call of a host method for the debug state.
    void recordHostCall(const std::string& method) { keep(hostCalls_, method); }
    // Writes the debug and info lines that wait for the console, in order.
    void flushConsole();

private:
    struct ConsoleLine {
        engine::LogLevel level;
        std::string text;  // "tag: text"
    };
    void writeConsole(const ConsoleLine& line);
    static void keep(std::vector<std::string>& lines, std::string line);
    void installLog();

    engine::Stage& stage_;
    engine::RendererChoice renderer_ = engine::RendererChoice::Gpu;
    engine::web::CanvasContext context_;
    engine::web::WebAudio* audio_ = nullptr;  // owned by the stage
    std::vector<std::string> hostCalls_;
    std::vector<std::string> logLines_;
    std::vector<ConsoleLine> consoleWaiting_;
    std::string lastState_;  // the texts handed to the page, which copies them at once
    std::string lastView_;
    std::string lastRenderer_;
};

}  // namespace gridz::web

#include "web_host.h"

#include <emscripten/emscripten.h>

#include <memory>

#include "engine/assets.h"
#include "engine/gl_backend.h"
#include "engine/host_bridge.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/stage.h"
#include "engine/view.h"
#include "engine/web_backend.h"
#include "native_entry.h"
#include "page_host.h"
#include "host/game_scene.h"
#include "pavoGameScene.h"
#include "pavoTetrisLayer.h"
#include "host/json_text.h"
#include "host/state.h"

namespace gridz::web {

namespace {

// The debug state keeps the latest lines only, so a page nobody reads stays small.
constexpr std::size_t kLinesKept = 256;

// Warnings and errors reach the console at once. Debug and info lines (a save logs one on every
// move) wait, in order, in WebHost's consoleWaiting_ for a task of their own: a console line costs
// a touch or a frame more than its save does, and so does handing its text to the page.
EM_JS(void, js_console, (int level, const char* text, int length), {
    const line = UTF8ToString(text, length);
    if (level >= 3) console.error(line);
    else if (level === 2) console.warn(line);
    else if (level === 1) console.info(line);
    else console.debug(line);
});

// Runs gridz_page_console_flush for `host` in a task of its own (a flush that finds nothing
// waiting writes nothing); a null `host` calls off those asked for.
EM_JS(void, js_console_later, (void* host), {
    Module.gridzConsoleHost = host;
    if (host) setTimeout(() => { if (Module.gridzConsoleHost === host) Module._gridz_page_console_flush(host); });
});

// The page's "?renderer=" parameter: "software" asks for the rasterizer; anything else but "gpu"
// gets a console warning and the default.
EM_JS(int, js_wants_software, (), {
    const asked = new URLSearchParams(location.search).get("renderer");
    if (asked !== null && asked !== "gpu" && asked !== "software") {
        console.warn("unknown renderer '" + asked + "' (gpu or software): drawing with the gpu");
    }
    return asked === "software" ? 1 : 0;
});

// Module.gridzWarmUp() runs the warm-up again (for the page's test); the page's start runs it first.
EM_JS(void, js_expose_warm_up, (void* host), {
    Module.gridzWarmUp = () => Module._gridz_page_warm_up(host) !== 0;
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void gridz_page_console_flush(void* host) {
    static_cast<WebHost*>(host)->flushConsole();
}

extern "C" EMSCRIPTEN_KEEPALIVE int gridz_page_warm_up(void* host) {
    return static_cast<WebHost*>(host)->warmUp() ? 1 : 0;
}

WebHost::WebHost(engine::Stage& stage, std::shared_ptr<const engine::MemoryFiles> files) : stage_(stage) {
    installLog();
    stage_.resources().setRoot(kResourceRoot);
    stage_.resources().setFiles(std::move(files));
    auto audio = std::make_unique<engine::web::WebAudio>(stage_.resources());
    audio_ = audio.get();
    stage_.setAudio(std::move(audio));
    auto bridge = std::make_unique<engine::RegistryBridge>();
    registerPageHost(*bridge, *this);
    stage_.setHostBridge(std::move(bridge));
}

void WebHost::openStore() { stage_.setSettings(engine::web::openLocalStorageStore(kStorageKey)); }

void WebHost::openContext() {
    renderer_ = js_wants_software() ? engine::RendererChoice::Software : engine::RendererChoice::Gpu;
    if (renderer_ == engine::RendererChoice::Gpu) context_ = engine::web::makeCanvasContext();
}

void WebHost::openRenderer() { stage_.setRenderer(engine::web::makeCanvasRenderer(renderer_, context_)); }

WebHost::~WebHost() {
    engine::setLogSink({});
    flushConsole();
    js_console_later(nullptr);
}

void WebHost::installLog() {
    engine::setLogSink([this](engine::LogLevel level, std::string_view tag, std::string_view text) {
        if (level <= engine::LogLevel::Info) keep(logLines_, std::string(text));
        std::string line;
        line.reserve(tag.size() + 2 + text.size());
        line.append(tag).append(": ").append(text);
        if (level <= engine::LogLevel::Info) {
            if (consoleWaiting_.empty()) js_console_later(this);
            consoleWaiting_.push_back({level, std::move(line)});
            return;
        }
        flushConsole();  // the lines before this one come first
        writeConsole({level, std::move(line)});
    });
}

void WebHost::flushConsole() {
    std::vector<ConsoleLine> waiting;
    waiting.swap(consoleWaiting_);
    for (const ConsoleLine& line : waiting) writeConsole(line);
}

void WebHost::writeConsole(const ConsoleLine& line) {
    js_console(static_cast<int>(line.level), line.text.data(), static_cast<int>(line.text.size()));
}

bool WebHost::start() {
    gridz_native_init(nullptr, nullptr);
    // The page's own view: the launch derives the design size from the canvas, held upright (the
    // first frame then makes the view's frame the canvas itself).
    auto view = std::make_unique<engine::View>("Gridz");
    const engine::Size frame = engine::web::launchFrameSize();
    view->setFrameSize(frame.width, frame.height);
    stage_.setView(std::move(view));
    if (!stage_.launch()) return false;
    js_expose_warm_up(this);
    return true;
}

bool WebHost::warmUp() {
    pavoGameScene* scene = host::findGameScene(stage_);
    if (!scene || !scene->getTetrisLayer()) return false;
    engine::web::warmUpTouchPath(stage_);
    scene->getTetrisLayer()->warmUp();
    audio_->warmUp();
    return true;
}

void WebHost::keep(std::vector<std::string>& lines, std::string line) {
    if (lines.size() >= kLinesKept) lines.erase(lines.begin());
    lines.push_back(std::move(line));
}

const std::string& WebHost::stateJson() {
    host::State state;
    state.time = stage_.time();
    if (const pavoGameScene* scene = host::findGameScene(stage_)) host::readGame(*scene, state);
    state.store = stage_.settings().entries();
    state.sounds = audio_->takePlayed();
    state.host.swap(hostCalls_);  // leaves both lists empty for the next call
    state.log.swap(logLines_);
    lastState_ = host::toJson(state);
    return lastState_;
}

const std::string& WebHost::viewJson() {
    const engine::View* view = stage_.getView();
    if (!view) return lastView_ = "null";
    const engine::Size frame = view->getFrameSize();
    const engine::Size design = view->getDesignResolutionSize();
    const engine::Affine t = view->designToFrame();
    using host::jsonNumber;
    const host::Json json = {
        {"frame", {jsonNumber(frame.width), jsonNumber(frame.height)}},
        {"design", {jsonNumber(design.width), jsonNumber(design.height)}},
        {"transform", {jsonNumber(t.a), jsonNumber(t.b), jsonNumber(t.c), jsonNumber(t.d), jsonNumber(t.tx),
                       jsonNumber(t.ty)}}};
    lastView_ = host::compactText(json);
    return lastView_;
}

// The current draw list drawn by both renderers, the canvas's read back at once (before the
// browser composites it), so the test compares one and the same frame.
const std::string& WebHost::rendererJson() {
    engine::gl::GpuRenderer* gpu = engine::web::canvasGpu(stage_.renderer());
    const engine::View* view = stage_.getView();
    host::Json json = {{"renderer", gpu ? "gpu" : "software"}};
    if (gpu && view) {
        const engine::DrawList list = stage_.buildDrawList();
        engine::SoftwareRenderer software;
        software.present(list, *view);
        stage_.renderer()->present(list, *view);
        engine::Framebuffer frame;
        const bool read = gpu->readFrame(frame);
        json["difference"] = host::jsonNumber(read ? engine::gl::frameDifference(frame, software.framebuffer()) : 1.0);
        json["width"] = frame.width;
        json["height"] = frame.height;
        json["draw_calls"] = gpu->lastFrame().drawCalls;
        json["uploaded_bytes"] = static_cast<long long>(gpu->lastFrame().uploadedBytes);
    }
    lastRenderer_ = host::compactText(json);
    return lastRenderer_;
}

}  // namespace gridz::web

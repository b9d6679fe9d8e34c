#include "web_host.h"

#include <emscripten/emscripten.h>

#include <memory>

#include "engine/host_bridge.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/stage.h"
#include "engine/view.h"
#include "engine/web_backend.h"
#include "native_entry.h"
#include "page_host.h"
#include "pavoGameScene.h"
#include "sim/json_writer.h"
#include "sim/state.h"

namespace gridz::web {

namespace {

// The debug state keeps the latest lines only, so a page nobody reads stays small.
constexpr std::size_t kLinesKept = 256;

EM_JS(void, js_console, (int level, const char* tagText, const char* text), {
    const line = UTF8ToString(tagText) + ": " + UTF8ToString(text);
    if (level >= 3) {
        console.error(line);
    } else if (level === 2) {
        console.warn(line);
    } else if (level === 1) {
        console.info(line);
    } else {
        console.debug(line);
    }
});

const pavoGameScene* findGameScene(const engine::Stage& stage) {
    const engine::Scene* scene = stage.getRunningScene();
    if (!scene) return nullptr;
    for (const engine::Node* child : scene->getChildren()) {
        if (const auto* game = dynamic_cast<const pavoGameScene*>(child)) return game;
    }
    return nullptr;
}

}  // namespace

WebHost::WebHost(engine::Stage& stage) : stage_(stage) {
    installLog();
    stage_.resources().setRoot(kResourceRoot);
    stage_.setSettings(engine::web::openLocalStorageStore(kStorageKey));
    auto audio = std::make_unique<engine::web::WebAudio>(stage_.resources());
    audio_ = audio.get();
    stage_.setAudio(std::move(audio));
    auto bridge = std::make_unique<engine::RegistryBridge>();
    registerPageHost(*bridge, *this);
    stage_.setHostBridge(std::move(bridge));
    stage_.setRenderer(engine::web::makeCanvasRenderer());
}

WebHost::~WebHost() { engine::setLogSink({}); }

void WebHost::installLog() {
    engine::setLogSink([this](engine::LogLevel level, std::string_view tag, std::string_view text) {
        const std::string tagText(tag), line(text);
        js_console(static_cast<int>(level), tagText.c_str(), line.c_str());
        if (level <= engine::LogLevel::Info) keep(logLines_, line);
    });
}

bool WebHost::start() {
    gridz_native_init(nullptr, nullptr);
    // The page's own view: the launch derives the design size from the canvas, held upright (the
    // first frame then makes the view's frame the canvas itself).
    auto view = std::make_unique<engine::View>("Gridz");
    const engine::Size frame = engine::web::launchFrameSize();
    view->setFrameSize(frame.width, frame.height);
    stage_.setView(std::move(view));
    return stage_.launch();
}

void WebHost::keep(std::vector<std::string>& lines, std::string line) {
    if (lines.size() >= kLinesKept) lines.erase(lines.begin());
    lines.push_back(std::move(line));
}

const std::string& WebHost::stateJson() {
    sim::State state;
    state.time = stage_.time();
    if (const pavoGameScene* scene = findGameScene(stage_)) sim::readGame(*scene, state);
    state.store = stage_.settings().entries();
    state.sounds = audio_->takePlayed();
    state.host.swap(hostCalls_);  // leaves both lists empty for the next call
    state.log.swap(logLines_);
    lastState_ = sim::toJson(state);
    return lastState_;
}

const std::string& WebHost::viewJson() {
    const engine::View* view = stage_.getView();
    if (!view) return lastView_ = "null";
    const engine::Size frame = view->getFrameSize();
    const engine::Size design = view->getDesignResolutionSize();
    const engine::Affine t = view->designToFrame();
    sim::JsonWriter json;
    json.beginObject().key("frame").beginArray().value(frame.width).value(frame.height).endArray();
    json.key("design").beginArray().value(design.width).value(design.height).endArray();
    json.key("transform").beginArray().value(t.a).value(t.b).value(t.c).value(t.d).value(t.tx).value(t.ty);
    json.endArray().endObject();
    lastView_ = json.text();
    return lastView_;
}

}  // namespace gridz::web

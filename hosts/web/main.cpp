// The game in a browser page. The page's script provides the host methods (window.gridzHost) and
// reads the game through Module.gridzState(), Module.gridzFramesDrawn(), Module.gridzRenderer() and
// Module.gridzToPage(x, y).
#include <emscripten/emscripten.h>

#include "closeVideo.h"
#include "engine/log.h"
#include "engine/stage.h"
#include "engine/web_backend.h"
#include "host/game_resources.h"
#include "web_host.h"

using gridz::web::WebHost;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* gridz_state_json(WebHost* host) { return host->stateJson().c_str(); }

// The view's frame size and its design-to-frame transform, for mapping design points to the page.
EMSCRIPTEN_KEEPALIVE const char* gridz_view_json(WebHost* host) { return host->viewJson().c_str(); }

// The renderer in use and, for the GPU, how its frame compares with the software reference.
EMSCRIPTEN_KEEPALIVE const char* gridz_renderer_json(WebHost* host) { return host->rendererJson().c_str(); }

// Frames the stage has drawn since start, so the page's tests can tell a stopped loop from an idle one.
EMSCRIPTEN_KEEPALIVE double gridz_frames_drawn() {
    return static_cast<double>(engine::Stage::get().framesDrawn());
}

}  // extern "C"

namespace {

EM_JS(void, js_expose, (WebHost* host), {
    Module.gridzState = () => JSON.parse(UTF8ToString(Module._gridz_state_json(host)));
    Module.gridzView = () => JSON.parse(UTF8ToString(Module._gridz_view_json(host)));
    Module.gridzRenderer = () => JSON.parse(UTF8ToString(Module._gridz_renderer_json(host)));
    Module.gridzFramesDrawn = () => Module._gridz_frames_drawn();
    Module.gridzCloseVideo = () => Module._gridz_close_video();
    // A design point (origin bottom left, y up) to page CSS pixels.
    Module.gridzToPage = (x, y) => {
        const view = Module.gridzView();
        const [a, b, c, d, tx, ty] = view.transform;
        const rect = document.querySelector("#canvas").getBoundingClientRect();
        const fx = a * x + c * y + tx;
        const fy = b * x + d * y + ty;
        return {x: rect.left + fx * rect.width / view.frame[0], y: rect.top + fy * rect.height / view.frame[1]};
    };
    if (Module.onGameStarted) Module.onGameStarted();
});

EM_JS(void, js_failed, (const char* message), {
    if (Module.onGameFailed) Module.onGameFailed(UTF8ToString(message));
});

}  // namespace

int main() {
    engine::Stage& stage = engine::Stage::get();
    // Damaged resources are refused before the store is opened: the page shows the line.
    if (const auto checked = host::checkGameResources(gridz::web::kResourceRoot, stage.textures()); !checked) {
        engine::logError("web", checked.error());
        js_failed(checked.error().c_str());
        return 1;
    }
    WebHost host(stage);
    if (!host.start()) {
        engine::logError("web", "the game did not start");
        js_failed("The game did not start.");
        return 1;
    }
    js_expose(&host);
    engine::web::run(stage);
}

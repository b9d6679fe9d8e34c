// The game's functions for the page's script and its tests: Module.gridzState(), gridzView(),
// gridzRenderer(), gridzFramesDrawn(), gridzCloseVideo() and gridzToPage(x, y), then
// Module.onGameStarted().
#include "page_expose.h"

#include <emscripten/emscripten.h>

#include "closeVideo.h"
#include "engine/stage.h"
#include "engine/web_backend.h"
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

namespace gridz::web {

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

}  // namespace

void exposeGame(WebHost& host) { js_expose(&host); }

}  // namespace gridz::web

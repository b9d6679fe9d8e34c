// The page's frame loop and life cycle: animation frames drive the stage, the page's visibility
// is the application's background and foreground, and a canvas of a new size is a new frame.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/stage.h"
#include "engine/view.h"
#include "engine/web_backend.h"
#include "page_input.h"
#include "page_keys.h"
#include "page_viewport.h"

namespace engine::web {

namespace {

// The longest delta handed over after a stall (a slow frame, a throttled tab).
constexpr double kMaxDeltaSeconds = 0.1;

struct Page {
    explicit Page(Stage& s) : stage(s) {}
    Stage& stage;
    PageInput input{stage};
    PageKeys keys{stage};
    double lastFrame = -1;  // seconds; below zero when the next frame starts the clock afresh
    bool stopped = false;   // handed over to another tab: nothing runs or saves again
};

double nowSeconds() { return emscripten_get_now() / 1000.0; }

// Module.gridzQuietFrames: the frames in a row that drew nothing, for the page's script to wait
// for the game at rest before work that would hold a drawn frame back (web_audio.cpp).
EM_JS(void, js_frame_ran, (int drew), {
    Module.gridzQuietFrames = drew ? 0 : (Module.gridzQuietFrames || 0) + 1;
});

// A canvas of a new shape is a new frame, and the game is laid out again as a launch in it would
// lay it out. Checked every frame, since a rotation, a toolbar, a new safe area or a zoom changes
// the canvas without always telling the window. A touch in progress ends first: what lay under it
// moves.
void resizeWithCanvas(Page& page) {
    View* view = page.stage.getView();
    if (!view || !followCanvas(*view)) return;
    page.input.cancel();
    page.stage.changeFrame(launchFrameSize());
}

void runFrame(void* data) {
    auto& page = *static_cast<Page*>(data);
    resizeWithCanvas(page);
    page.keys.pollGamepads();
    const double now = nowSeconds();
    const double dt = page.lastFrame < 0 ? page.stage.getFrameInterval() : now - page.lastFrame;
    page.lastFrame = now;
    const std::uint64_t drawnBefore = page.stage.framesDrawn();
    page.stage.frame(std::clamp(dt, 0.0, kMaxDeltaSeconds));
    js_frame_ran(page.stage.framesDrawn() != drawnBefore ? 1 : 0);
}

// Hidden: the touch in progress is cancelled and the stage stops, which commits the store (a page
// being closed is hidden first). Shown again: the loop restarts without counting the time hidden.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    auto& page = *static_cast<Page*>(data);
    if (event->hidden) {
        page.input.cancel();
        page.stage.enterBackground();
    } else {
        page.lastFrame = -1;
        page.stage.enterForeground();
    }
    return EM_FALSE;
}

// The page's script stops the game for good through Module.gridzStop() (another tab takes it over).
EM_JS(void, js_expose_stop, (void* page), { Module.gridzStop = () => Module._gridz_page_stop(page); });

}  // namespace

// The game in this tab stops for good: a touch in progress is cancelled (the held piece goes
// back), the stage goes to the background, which commits the store, and then no frame, touch or
// visibility change runs again, so nothing this tab holds can overwrite what another tab saves.
extern "C" EMSCRIPTEN_KEEPALIVE void gridz_page_stop(void* data) {
    auto& page = *static_cast<Page*>(data);
    if (page.stopped) return;
    page.stopped = true;
    page.input.uninstall();
    page.keys.uninstall();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_pause_main_loop();
    page.input.cancel();
    page.stage.enterBackground();
}

void run(Stage& stage) {
    // Lives as long as the page: the browser calls back into it until the tab goes. The loop is
    // set going without the simulated endless call, whose unwinding throw the page would pay for.
    Page* page = std::make_unique<Page>(stage).release();
    page->input.install();
    page->keys.install();
    emscripten_set_visibilitychange_callback(page, EM_FALSE, onVisibility);
    js_expose_stop(page);
    // The first frame is drawn at once, in the caller's task; the browser shows it at its next frame.
    runFrame(page);
    emscripten_set_main_loop_arg(runFrame, page, 0, EM_FALSE);
}

}  // namespace engine::web

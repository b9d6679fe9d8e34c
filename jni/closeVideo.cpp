#include "closeVideo.h"

#include "engine/stage.h"
#include "pavoAdLayer.h"
#include "pavoGameEv.h"

void onCloseVideoAd() { pavoGameEv::throwEvent(EVENT_GAME_UPDATE_VEDIO, nullptr); }

// The listeners change the scene graph, which belongs to the main thread: a call from another
// thread (the host's own) is handed to the main-thread queue, so each call throws exactly once.
extern "C" void gridz_close_video() {
    auto& stage = engine::Stage::get();
    if (stage.isMainThread()) {
        onCloseVideoAd();
    } else {
        stage.runOnMainThread(onCloseVideoAd);
    }
}

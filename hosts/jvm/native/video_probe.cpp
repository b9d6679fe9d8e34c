/*
 * Keeps one process-wide pair of counters, atomic because the listener may run on one thread while
 * Java reads them from another.
 */
#include "video_probe.h"

#include "engine/stage.h"
#include "pavoGameEv.h"

namespace gridz_jvm {

VideoProbe& videoProbe() {
    static VideoProbe probe;
    return probe;
}

void listenForVideoEvents() {
    videoProbe().events = 0;
    videoProbe().offMain = 0;
    pavoGameEv::regEvent(EVENT_GAME_UPDATE_VEDIO, [](engine::CustomEvent&) {
        ++videoProbe().events;
        if (!engine::Stage::get().isMainThread()) ++videoProbe().offMain;
    });
}

}  // namespace gridz_jvm

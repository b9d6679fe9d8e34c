/*
 * Sets the process-wide game state up for a host and takes it down again.
 */
#include <memory>

#include "AppDelegate.h"
#include "native_entry.h"
#include "pavoGameUtil.h"
#include "pavoSoundMgr.h"
#include "engine/log.h"
#include "engine/stage.h"

extern "C" void gridz_native_init(void* /*env*/, void* /*activity*/) {
    engine::logDebug("main", "native entry: creating the application delegate");
    engine::Stage::get().describeGame(kGame);
    engine::Application::adopt(std::make_unique<AppDelegate>());
}

extern "C" void gridz_native_shutdown() {
    engine::Stage& stage = engine::Stage::get();
    stage.shutdown();
    stage.reset();
    // The delegate goes only after the stage has shut down and reset, so it still exists while
    // they run.
    engine::Application::adopt(nullptr);
    pavoSoundMgr::resetInstance();
    pavoGameUtil::forgetVisibleSize();
}

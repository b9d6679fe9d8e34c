#pragma once
// What the engine core reaches in the stage and nothing outside it may: the running actions and
// timers, which nodes reach through it.
#include "engine/stage.h"
#include "stage/scheduler.h"

namespace engine {

struct StageInternals {
    static Scheduler& scheduler(Stage& stage);
};

}  // namespace engine

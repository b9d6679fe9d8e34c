#include "engine/actions.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    CallFunc* action = makeRef<CallFunc>();
    if (action) action->function_ = std::move(function);
    return action;
}

// Calls at most once, even if stepped again; the function may remove the target or stop this
// action (the stage keeps both alive for the length of the step).
void CallFunc::update(float) {
    if (called_) return;
    called_ = true;
    if (function_) function_();
}

}  // namespace engine

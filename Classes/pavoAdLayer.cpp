#include "pavoAdLayer.h"

#include <memory>
#include <string_view>

#include "engine/host_bridge.h"
#include "engine/stage.h"

namespace {

constexpr std::string_view kHostClass = "com/corvane/gridz/AppActivity";

// Looked up on every call: the host may gain or lose a method at any time, and we keep no handle.
std::unique_ptr<engine::StaticMethod> findHostMethod(std::string_view name, std::string_view signature) {
    return engine::Stage::get().hostBridge().findStaticMethod(kHostClass, name, signature);
}

}  // namespace

void pavoAdLayer::showIntersAd() {
    if (auto method = findHostMethod("showInterAd", "()V")) method->callVoid();
}

bool pavoAdLayer::hasAwardRedeo() {
    auto method = findHostMethod("hasVideoAd", "()Z");
    return method && method->callBoolean();
}

void pavoAdLayer::showAwardRedeo() {
    if (auto method = findHostMethod("playVideoAd", "()V")) method->callVoid();
}

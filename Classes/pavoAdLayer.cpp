#include "pavoAdLayer.h"

#include <memory>
#include <string_view>

#include "engine/host_bridge.h"
#include "engine/stage.h"
#include "host_contract.h"

namespace {

// Looked up on every call: the host may gain or lose a method at any time, and we keep no handle.
std::unique_ptr<engine::StaticMethod> findHostMethod(const HostMethod& method) {
    return engine::Stage::get().hostBridge().findStaticMethod(kHostActivityClass, method.name, method.signature);
}

}  // namespace

void pavoAdLayer::showIntersAd() {
    if (auto method = findHostMethod(kShowInterAd)) method->callVoid();
}

bool pavoAdLayer::hasAwardRedeo() {
    auto method = findHostMethod(kHasVideoAd);
    return method && method->callBoolean();
}

void pavoAdLayer::showAwardRedeo() {
    if (auto method = findHostMethod(kPlayVideoAd)) method->callVoid();
}

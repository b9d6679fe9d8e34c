#include "sim/host_recorder.h"

#include <utility>

namespace sim {

std::unique_ptr<engine::RegistryBridge> HostRecorder::makeBridge() {
    auto bridge = std::make_unique<engine::RegistryBridge>();
    bridge->addVoid(kHostActivityClass, "showInterAd", [this] { record("showInterAd"); });
    bridge->addBoolean(kHostActivityClass, "hasVideoAd", [this] {
        record("hasVideoAd");
        return videoReady_.load();
    });
    bridge->addVoid(kHostActivityClass, "playVideoAd", [this] { record("playVideoAd"); });
    return bridge;
}

void HostRecorder::record(const char* method) {
    std::lock_guard lock(mutex_);
    calls_.emplace_back(method);
}

std::vector<std::string> HostRecorder::takeCalls() {
    std::lock_guard lock(mutex_);
    return std::exchange(calls_, {});
}

}  // namespace sim

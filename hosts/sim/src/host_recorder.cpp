/*
 * Answers the game's calls to its host and notes each by name, in order, until takeCalls hands the
 * list over and leaves it empty. The bridge's functions hold a pointer to the recorder, so it must
 * outlive the bridge. A mutex guards the list.
 */
#include "sim/host_recorder.h"

#include <utility>

namespace sim {

std::unique_ptr<engine::RegistryBridge> HostRecorder::makeBridge() {
    auto bridge = std::make_unique<engine::RegistryBridge>();
    bridge->addVoid(kHostActivityClass, kShowInterAd.name, [this] { record(kShowInterAd.name); });
    bridge->addBoolean(kHostActivityClass, kHasVideoAd.name, [this] {
        record(kHasVideoAd.name);
        return videoReady_.load();
    });
    bridge->addVoid(kHostActivityClass, kPlayVideoAd.name, [this] { record(kPlayVideoAd.name); });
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

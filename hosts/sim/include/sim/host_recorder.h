#pragma once
// The host activity as the simulator plays it: answers "hasVideoAd" and records every call.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/host_bridge.h"
#include "native_entry.h"

namespace sim {

class HostRecorder {
public:
    // A bridge whose three methods call into this recorder, which must outlive it.
    std::unique_ptr<engine::RegistryBridge> makeBridge();
    void setVideoReady(bool ready) { videoReady_ = ready; }
    bool videoReady() const { return videoReady_; }
    // The method names called since the last take, in order.
    std::vector<std::string> takeCalls();

private:
    void record(const char* method);

    std::atomic<bool> videoReady_{false};
    std::mutex mutex_;
    std::vector<std::string> calls_;
};

}  // namespace sim

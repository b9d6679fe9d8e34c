#pragma once
// The host activity's three ad methods, as a desktop stands in for them: interstitials are only
// logged, the video answer comes from the command line, and a "video" is two seconds of waiting
// on a host thread that then reports the video closed, as an ad SDK would from its own thread.
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace engine {
class RegistryBridge;
}

namespace gridz::desktop {

class AdHost {
public:
    using Callback = std::function<void()>;

    // `videoClosed` runs on the video's own thread when a video ends; `videoStarted`, when given,
    // on the caller's thread as one starts.
    AdHost(bool videoAvailable, std::chrono::milliseconds videoLength, Callback videoClosed,
           Callback videoStarted = {});
    // A video still playing is stopped without reporting it closed.
    ~AdHost() = default;
    AdHost(const AdHost&) = delete;
    AdHost& operator=(const AdHost&) = delete;

    // Registers showInterAd ()V, hasVideoAd ()Z and playVideoAd ()V under the activity class.
    // The bridge must not call them after this object is gone.
    void registerIn(engine::RegistryBridge& bridge);

    void showInterAd();
    bool hasVideoAd() const { return videoAvailable_; }
    // One video at a time: a request while one plays is logged and ignored.
    void playVideoAd();
    bool isPlaying() const { return playing_; }

private:
    void playVideo(std::stop_token stop);

    bool videoAvailable_;
    std::chrono::milliseconds videoLength_;
    Callback videoClosed_;
    Callback videoStarted_;
    std::atomic<bool> playing_{false};
    std::jthread video_;  // last member: joined before the rest goes away
};

}  // namespace gridz::desktop

/*
 * Answers the game's ad calls through callbacks registered with the bridge, and plays a video as a
 * timed wait on a separate thread. The atomic playing_ links the two threads: playVideoAd sets it
 * on the caller's thread, and playVideo clears it on the video's thread once the wait is over.
 */
#include "ad_host.h"

#include <condition_variable>
#include <mutex>

#include "engine/host_bridge.h"
#include "engine/log.h"
#include "native_entry.h"

namespace gridz::desktop {

namespace {
constexpr const char* kTag = "ads";
}

AdHost::AdHost(bool videoAvailable, std::chrono::milliseconds videoLength, Callback videoClosed,
               Callback videoStarted)
    : videoAvailable_(videoAvailable),
      videoLength_(videoLength),
      videoClosed_(std::move(videoClosed)),
      videoStarted_(std::move(videoStarted)) {}

void AdHost::registerIn(engine::RegistryBridge& bridge) {
    bridge.addVoid(kHostActivityClass, kShowInterAd.name, [this] { showInterAd(); });
    bridge.addBoolean(kHostActivityClass, kHasVideoAd.name, [this] { return hasVideoAd(); });
    bridge.addVoid(kHostActivityClass, kPlayVideoAd.name, [this] { playVideoAd(); });
}

void AdHost::showInterAd() { engine::logDebug(kTag, "interstitial requested (none shown on the desktop)"); }

void AdHost::playVideoAd() {
    if (playing_) {
        engine::logDebug(kTag, "video requested while one is playing; ignored");
        return;
    }
    engine::logDebug(kTag, "playing a rewarded video");
    if (video_.joinable()) video_.join();  // the last one has finished
    // Set before the callback and the thread start, so a request made from videoStarted_ is
    // already ignored.
    playing_ = true;
    if (videoStarted_) videoStarted_();
    video_ = std::jthread([this](std::stop_token stop) { playVideo(stop); });
}

void AdHost::playVideo(std::stop_token stop) {
    // The mutex guards no shared data; the wait needs a lock to work with. Its predicate is always
    // false, so a spurious wake-up does not shorten the video.
    std::mutex mutex;
    std::condition_variable_any wakeUp;
    std::unique_lock lock(mutex);
    // Returns early only when the host is going away.
    wakeUp.wait_for(lock, stop, videoLength_, [] { return false; });
    // Over before it is reported, so the report may already ask for the next one.
    playing_ = false;
    // The wait's result is false for a timeout and for a stop alike, so the token is what tells
    // them apart.
    if (!stop.stop_requested()) videoClosed_();
}

}  // namespace gridz::desktop

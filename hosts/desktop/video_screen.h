#pragma once
// The desktop's stand-in rewarded video on screen: a panel over the running scene that says a
// reward video is playing and fills a progress bar over the video's length. While it shows it
// takes every new touch and holds the game's actions and timers still, as a real video would.
#include <chrono>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace gridz::desktop {

class VideoScreen {
public:
    explicit VideoScreen(std::chrono::milliseconds length) : length_(length) {}
    ~VideoScreen() { hide(); }
    VideoScreen(const VideoScreen&) = delete;
    VideoScreen& operator=(const VideoScreen&) = delete;

    // Main thread. Over the running scene (none: nothing happens), the bar empty; once at a time.
    void show();
    // Main thread. Takes the panel away; nothing when none shows.
    void hide();
    bool isShown() const { return static_cast<bool>(panel_); }
    // The panel's node while it shows, for tests.
    engine::Node* node() const { return panel_.get(); }

private:
    std::chrono::milliseconds length_;
    engine::RefPtr<engine::Node> panel_;
};

// Above everything the game draws.
inline constexpr int kVideoScreenZ = 1 << 20;
// The progress bar's fill.
inline constexpr engine::Color4B kVideoBarColour{242, 193, 78, 255};

}  // namespace gridz::desktop

/*
 * Runs AdHost against play times of zero and one hour and watches what its close and start
 * callbacks report. The close arrives on another thread, so the tests carry it back through
 * promises and atomics and wait for it at most kBound. A video must have closed before the next
 * one is requested.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <vector>

#include "ad_host.h"
#include "engine/host_bridge.h"
#include "native_entry.h"

namespace gridz::desktop {
namespace {

using namespace std::chrono_literals;

constexpr auto kBound = 10s;  // generous bound on waiting for the video thread

TEST(AdHost, AnswersThroughTheBridgeUnderTheActivityClass) {
    for (const bool available : {true, false}) {
        AdHost host(available, 0ms, [] {});
        engine::RegistryBridge bridge;
        host.registerIn(bridge);
        auto has = bridge.findStaticMethod(kHostActivityClass, "hasVideoAd", "()Z");
        ASSERT_TRUE(has);
        EXPECT_EQ(has->callBoolean(), available);
        EXPECT_TRUE(bridge.findStaticMethod(kHostActivityClass, "showInterAd", "()V"));
        EXPECT_TRUE(bridge.findStaticMethod(kHostActivityClass, "playVideoAd", "()V"));
        EXPECT_FALSE(bridge.findStaticMethod("com/other/App", "hasVideoAd", "()Z"));
    }
}

TEST(AdHost, AVideoReportsItsCloseOnceFromAnotherThread) {
    std::promise<std::thread::id> closedOn;
    std::atomic<int> closes{0};
    AdHost host(true, 0ms, [&] {
        // A promise takes one value only and a second set_value throws, so just the first close
        // sets it while the counter still records a duplicate.
        if (closes++ == 0) closedOn.set_value(std::this_thread::get_id());
    });
    host.playVideoAd();
    auto future = closedOn.get_future();
    ASSERT_EQ(future.wait_for(kBound), std::future_status::ready);
    EXPECT_NE(future.get(), std::this_thread::get_id());
    EXPECT_EQ(closes.load(), 1);
}

// The start is reported at once on the caller's thread (it puts the panel up), the close later.
TEST(AdHost, AVideoReportsItsStartOnTheCallersThreadBeforeItsClose) {
    std::promise<void> closed;
    std::vector<std::thread::id> startedOn;
    AdHost host(true, 0ms, [&] { closed.set_value(); }, [&] { startedOn.push_back(std::this_thread::get_id()); });
    host.playVideoAd();
    // Checked straight after playVideoAd returns, so the start must have been reported inside the
    // call.
    EXPECT_EQ(startedOn, std::vector{std::this_thread::get_id()});
    ASSERT_EQ(closed.get_future().wait_for(kBound), std::future_status::ready);
    host.playVideoAd();  // a video may only start once the last one closed: not ignored
    EXPECT_EQ(startedOn.size(), 2u);
}

TEST(AdHost, VideosOneAfterAnotherEachReportTheirClose) {
    std::atomic<int> closes{0};
    std::promise<void> first, second;
    AdHost host(true, 0ms, [&] {
        // The incremented value picks the promise: the first close gives 1 and the second 2.
        const int n = ++closes;
        if (n == 1) first.set_value();
        if (n == 2) second.set_value();
    });
    host.playVideoAd();
    // Without this wait the second request could fall into the first video and be ignored.
    ASSERT_EQ(first.get_future().wait_for(kBound), std::future_status::ready);
    host.playVideoAd();
    ASSERT_EQ(second.get_future().wait_for(kBound), std::future_status::ready);
}

TEST(AdHost, ARequestWhilePlayingIsIgnoredAndQuittingStopsTheVideoUnreported) {
    std::atomic<int> closes{0};
    const auto started = std::chrono::steady_clock::now();
    {
        // An hour far exceeds kBound, so a destructor that sat the video out would fail the
        // elapsed time check.
        AdHost host(true, 1h, [&] { ++closes; });
        host.playVideoAd();
        host.playVideoAd();
        EXPECT_TRUE(host.isPlaying());
    }
    EXPECT_EQ(closes.load(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, kBound);
}

}  // namespace
}  // namespace gridz::desktop

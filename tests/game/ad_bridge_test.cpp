// The ads bridge over a registry host, and the video-closed callback reaching the main thread.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "closeVideo.h"
#include "engine/host_bridge.h"
#include "engine/stage.h"
#include "native_entry.h"
#include "pavoAdLayer.h"
#include "pavoGameEv.h"

namespace {

// Gives each test a reset stage whose host bridge is an empty registry, so a test decides which
// host methods exist.
class AdBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage().reset();
        auto registry = std::make_unique<engine::RegistryBridge>();
        // Kept before the move, because the stage owns the bridge afterwards. The pointer is good
        // until the stage is reset or gets another bridge.
        host = registry.get();
        stage().setHostBridge(std::move(registry));
    }
    // Runs while the fixture still exists, which matters because the registered callbacks capture
    // it.
    void TearDown() override { stage().reset(); }

    static engine::Stage& stage() { return engine::Stage::get(); }

    // Registers the three host methods; each records its name when called.
    void installHost(bool videoAnswer) {
        host->addVoid(kHostActivityClass, "showInterAd", [this] { calls.push_back("showInterAd"); });
        // The answer is captured by value, since the parameter is gone by the time the host method
        // is called.
        host->addBoolean(kHostActivityClass, "hasVideoAd", [this, videoAnswer] {
            calls.push_back("hasVideoAd");
            return videoAnswer;
        });
        host->addVoid(kHostActivityClass, "playVideoAd", [this] { calls.push_back("playVideoAd"); });
    }

    engine::RegistryBridge* host = nullptr;
    std::vector<std::string> calls;
};

TEST_F(AdBridgeTest, WithoutHostMethodsNothingIsCalledAndNoVideoIsOffered) {
    // Same names under another class, or with other signatures, are not the host's methods.
    host->addBoolean("com/corvane/gridz/Other", "hasVideoAd", [this] {
        calls.push_back("other");
        return true;
    });
    host->addVoid(kHostActivityClass, "hasVideoAd", [this] { calls.push_back("void hasVideoAd"); });
    host->addBoolean(kHostActivityClass, "showInterAd", [this] {
        calls.push_back("bool showInterAd");
        return true;
    });
    EXPECT_FALSE(pavoAdLayer::hasAwardRedeo());
    pavoAdLayer::showIntersAd();
    // Unlike the other two, playVideoAd is registered nowhere here, so this covers a name that is
    // missing altogether.
    pavoAdLayer::showAwardRedeo();
    EXPECT_TRUE(calls.empty());
}

TEST_F(AdBridgeTest, EachRequestCallsItsHostMethodOnce) {
    struct Case {
        const char* name;
        void (*request)();
        bool videoAnswer;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"interstitial", [] { pavoAdLayer::showIntersAd(); }, false, {"showInterAd"}},
        {"video play", [] { pavoAdLayer::showAwardRedeo(); }, false, {"playVideoAd"}},
        {"video offered", [] { EXPECT_TRUE(pavoAdLayer::hasAwardRedeo()); }, true, {"hasVideoAd"}},
        {"video not offered", [] { EXPECT_FALSE(pavoAdLayer::hasAwardRedeo()); }, false, {"hasVideoAd"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // Registers the same names again for each row, and the newest registration must win: the
        // third row answers true and the fourth must then get false. A single recorded name also
        // shows that older registrations are not called as well.
        installHost(c.videoAnswer);
        c.request();
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(AdBridgeTest, EveryCallLooksTheHostUpAnew) {
    // This miss must not be remembered, or the call after installHost would still give false. In
    // the same way, the later removal must undo a successful lookup.
    EXPECT_FALSE(pavoAdLayer::hasAwardRedeo());
    installHost(true);
    EXPECT_TRUE(pavoAdLayer::hasAwardRedeo());
    host->remove(kHostActivityClass, "hasVideoAd");
    EXPECT_FALSE(pavoAdLayer::hasAwardRedeo());
    // Of the three requests, just the middle one found a method to call.
    EXPECT_EQ(calls, std::vector<std::string>{"hasVideoAd"});
}

// Records each throw of the video event and whether it ran on the main thread.
class CloseVideoTest : public AdBridgeTest {
protected:
    void SetUp() override {
        // Must come first: it resets the stage, and a reset drops the custom listeners, including
        // one registered before it.
        AdBridgeTest::SetUp();
        pavoGameEv::regEvent(EVENT_GAME_UPDATE_VEDIO, [this](engine::CustomEvent& e) {
            ++throws;
            if (!stage().isMainThread()) ++offMain;
            if (e.userData != nullptr) ++withData;
        });
    }
    // Plain integers will do, because the listener is expected on the main thread and the test
    // joins its worker before reading them.
    int throws = 0, offMain = 0, withData = 0;
};

TEST_F(CloseVideoTest, OnTheMainThreadTheEventIsThrownAtOnce) {
    gridz_close_video();
    EXPECT_EQ(throws, 1);
    gridz_close_video();
    EXPECT_EQ(throws, 2);
    // A frame runs whatever was queued, so the count staying at 2 shows that the calls did not
    // queue the event as well as throwing it.
    stage().frame(1.0 / 60.0);
    EXPECT_EQ(throws, 2);
    EXPECT_EQ(withData, 0);
}

TEST_F(CloseVideoTest, FromAnotherThreadEachCallIsThrownOnceOnTheMainThread) {
    for (int count : {1, 100}) {
        SCOPED_TRACE(count);
        throws = 0;
        // This local thread hides the fixture's bridge pointer of the same name.
        std::thread host([count] {
            for (int k = 0; k < count; ++k) gridz_close_video();
        });
        // After the join all the calls have been made, so a single frame must deliver them all.
        // With 100 calls the count goes from 0 to 100, so waiting calls are not merged into one.
        host.join();
        EXPECT_EQ(throws, 0) << "thrown before the main thread took it";
        stage().frame(1.0 / 60.0);
        EXPECT_EQ(throws, count);
        // A second frame must add nothing, which shows that delivered calls leave the queue.
        stage().frame(1.0 / 60.0);
        EXPECT_EQ(throws, count);
    }
    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(withData, 0);
}

TEST_F(CloseVideoTest, OnCloseVideoAdThrowsTheVideoEventWithoutData) {
    // No frame is run here, so a count of 1 means the event is thrown within the call itself.
    onCloseVideoAd();
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(withData, 0);
}

}  // namespace

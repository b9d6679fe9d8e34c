// The game event bus: the ten event names, registration, removal and synchronous dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/stage.h"
#include "pavoGameEv.h"
#include "native_entry.h"

namespace {

// Tests the bus that turns each game event into a text name and passes it to the listeners
// registered for it. The case table ties each enumerator to its global name and expected text, and
// listen() registers a listener that records name and user data, so tests compare what arrived
// with what was thrown. Dispatch happens inside throwEvent(), so results are checked straight
// after it. The stage is shut down around each test because its dispatcher holds the listeners,
// which would otherwise carry over into the next test's counts.
struct EventCase {
    EnumGameEvent event;
    // The address of the global pointer rather than its value, so the table does not depend on
    // which of the two is initialised first.
    const char* const* global;
    const char* text;
};

const EventCase kEvents[] = {
    {EVENT_GAME_START, &s_event_game_start, "EVENT_GAME_START"},
    {EVENT_GAME_OVER, &s_event_game_over, "EVENT_GAME_OVER"},
    {EVENT_GAME_PAUSE, &s_event_game_pause, "EVENT_GAME_PAUSE"},
    {EVENT_GAME_RESUME, &s_event_game_resume, "EVENT_GAME_RESUME"},
    {EVENT_GAME_PAY6, &s_event_game_pay6, "EVENT_GAME_PAY6"},
    {EVENT_GAME_PAY12, &s_event_game_pay12, "EVENT_GAME_PAY12"},
    {EVENT_GAME_PAY30, &s_event_game_pay30, "EVENT_GAME_PAY30"},
    {EVENT_GAME_UPDATE_VEDIO, &s_event_game_update_vedio, "EVENT_GAME_UPDATE_VEDIO"},
    {EVENT_GAME_RELIVE, &s_event_game_relive, "EVENT_GAME_RELIVE"},
    {EVENT_GAME_TURNTABLE, &s_event_game_turntable, "EVENT_GAME_TURNTABLE"},
};

const EnumGameEvent kOutOfRange = static_cast<EnumGameEvent>(10);

// One received event: what the listener saw.
struct Received {
    std::string name;
    void* userData;
    // Compares the name by content and userData by address, so a copy of the payload would not
    // count as equal.
    bool operator==(const Received&) const = default;
};

class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override { gridz_native_shutdown(); }
    void TearDown() override { gridz_native_shutdown(); }

    // A listener that appends what it receives to `into`.
    static engine::CustomListener* listen(EnumGameEvent event, std::vector<Received>& into) {
        // The listener keeps a reference to `into`, so the vector must stay alive and in place for
        // as long as events are thrown to it.
        return pavoGameEv::regEvent(event, [&into](engine::CustomEvent& e) {
            into.push_back({e.name, e.userData});
        });
    }
    static std::size_t listeners() { return engine::Stage::get().events().customListenerCount(); }
};

TEST_F(EventBusTest, EachEventHasItsNameAndReachesOnlyItsOwnListeners) {
    // Sized once up front: growing the vector later could move its elements and leave the
    // listeners with dangling references.
    std::vector<std::vector<Received>> received(std::size(kEvents));
    for (std::size_t k = 0; k < std::size(kEvents); ++k)
        ASSERT_NE(listen(kEvents[k].event, received[k]), nullptr);

    int payload = 0;
    for (std::size_t k = 0; k < std::size(kEvents); ++k) {
        const auto& c = kEvents[k];
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(*c.global, c.text);
        pavoGameEv::throwEvent(c.event, &payload);
        // Synchronous: the listener has run by the time throwEvent returns.
        EXPECT_EQ(received[k], (std::vector<Received>{{c.text, &payload}}));
        for (std::size_t other = 0; other < std::size(kEvents); ++other) {
            if (other == k) continue;
            // Events thrown in earlier rounds have reached their listener once, later ones not
            // yet: with k = 2, entries 0 and 1 hold one record and 3 to 9 none.
            EXPECT_EQ(received[other].size(), other < k ? 1u : 0u) << kEvents[other].text;
        }
    }
}

TEST_F(EventBusTest, AValueOutsideTheEnumerationIsIgnored) {
    std::vector<std::vector<Received>> received(std::size(kEvents));
    for (std::size_t k = 0; k < std::size(kEvents); ++k) listen(kEvents[k].event, received[k]);
    // One listener per table entry is already in place, so the rejected registration is judged by
    // an unchanged count, not by zero.
    const std::size_t before = listeners();

    bool called = false;
    EXPECT_EQ(pavoGameEv::regEvent(kOutOfRange, [&](engine::CustomEvent&) { called = true; }), nullptr);
    EXPECT_EQ(listeners(), before);
    pavoGameEv::throwEvent(kOutOfRange, nullptr);
    EXPECT_FALSE(called);
    for (const auto& r : received) EXPECT_TRUE(r.empty());
}

TEST_F(EventBusTest, TwoListenersOfOneEventBothRunOnEveryThrow) {
    std::vector<Received> first, second;
    listen(EVENT_GAME_UPDATE_VEDIO, first);
    listen(EVENT_GAME_UPDATE_VEDIO, second);
    pavoGameEv::throwEvent(EVENT_GAME_UPDATE_VEDIO, nullptr);
    pavoGameEv::throwEvent(EVENT_GAME_UPDATE_VEDIO, nullptr);
    const std::vector<Received> twice(2, Received{"EVENT_GAME_UPDATE_VEDIO", nullptr});
    EXPECT_EQ(first, twice);
    EXPECT_EQ(second, twice);
}

TEST_F(EventBusTest, AnUnregisteredListenerNoLongerRunsAndTheOtherStays) {
    std::vector<Received> gone, kept;
    engine::CustomListener* removed = listen(EVENT_GAME_UPDATE_VEDIO, gone);
    listen(EVENT_GAME_UPDATE_VEDIO, kept);
    // Removal goes by the pointer regEvent() returned, so it takes out one listener although both
    // share an event name.
    pavoGameEv::unregEvent(removed);
    EXPECT_EQ(listeners(), 1u);
    pavoGameEv::throwEvent(EVENT_GAME_UPDATE_VEDIO, nullptr);
    EXPECT_TRUE(gone.empty());
    EXPECT_EQ(kept.size(), 1u);
}

TEST_F(EventBusTest, UnregisteringNullChangesNothing) {
    std::vector<Received> kept;
    listen(EVENT_GAME_OVER, kept);
    pavoGameEv::unregEvent(nullptr);
    EXPECT_EQ(listeners(), 1u);
    pavoGameEv::throwEvent(EVENT_GAME_OVER, nullptr);
    EXPECT_EQ(kept.size(), 1u);
}

// The dispatcher alone keeps a registered listener alive across frames (the release pool drains),
// with no scene running.
TEST_F(EventBusTest, ARegisteredListenerSurvivesFramesWithoutAnyScene) {
    std::vector<Received> received;
    engine::CustomListener* listener = listen(EVENT_GAME_UPDATE_VEDIO, received);
    for (int i = 0; i < 3; ++i) engine::Stage::get().frame(1.0 / 60.0);
    pavoGameEv::throwEvent(EVENT_GAME_UPDATE_VEDIO, nullptr);
    EXPECT_EQ(received.size(), 1u);
    pavoGameEv::unregEvent(listener);
    pavoGameEv::throwEvent(EVENT_GAME_UPDATE_VEDIO, nullptr);
    EXPECT_EQ(received.size(), 1u);
}

}  // namespace

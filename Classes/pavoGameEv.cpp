#include "pavoGameEv.h"

#include <iterator>

#include "engine/stage.h"

const char* s_event_game_start = "EVENT_GAME_START";
const char* s_event_game_over = "EVENT_GAME_OVER";
const char* s_event_game_pause = "EVENT_GAME_PAUSE";
const char* s_event_game_resume = "EVENT_GAME_RESUME";
const char* s_event_game_pay6 = "EVENT_GAME_PAY6";
const char* s_event_game_pay12 = "EVENT_GAME_PAY12";
const char* s_event_game_pay30 = "EVENT_GAME_PAY30";
const char* s_event_game_update_vedio = "EVENT_GAME_UPDATE_VEDIO";
const char* s_event_game_relive = "EVENT_GAME_RELIVE";
const char* s_event_game_turntable = "EVENT_GAME_TURNTABLE";

namespace {

// Fixed priority of game-event listeners: tied to no node, so they run whatever scene is shown.
constexpr int kListenerPriority = 12;

// Indexed by EnumGameEvent; the globals above are the one definition of each name.
const char* const* const kEventNames[] = {
    &s_event_game_start,  &s_event_game_over,      &s_event_game_pause, &s_event_game_resume,
    &s_event_game_pay6,   &s_event_game_pay12,     &s_event_game_pay30, &s_event_game_update_vedio,
    &s_event_game_relive, &s_event_game_turntable,
};

// The event's name, or nullptr for a value outside the enumeration.
const char* eventName(EnumGameEvent event) {
    const auto index = static_cast<long>(event);
    if (index < 0 || index >= std::ssize(kEventNames)) return nullptr;
    return *kEventNames[index];
}

}  // namespace

engine::CustomListener* pavoGameEv::regEvent(EnumGameEvent event, Callback callback) {
    const char* name = eventName(event);
    if (name == nullptr) return nullptr;
    auto* listener = engine::CustomListener::create(name, std::move(callback));
    if (listener == nullptr) return nullptr;
    engine::Stage::get().events().addCustomListener(listener, kListenerPriority);
    return listener;
}

void pavoGameEv::unregEvent(engine::CustomListener* listener) {
    engine::Stage::get().events().removeListener(listener);
}

void pavoGameEv::throwEvent(EnumGameEvent event, void* userData) {
    const char* name = eventName(event);
    if (name == nullptr) return;
    engine::Stage::get().events().dispatchCustom(name, userData);
}

#pragma once
// The game's event bus: ten game events mapped to fixed custom-event names.
#include <functional>

#include "engine/input.h"

enum EnumGameEvent {
    EVENT_GAME_START = 0,
    EVENT_GAME_OVER = 1,
    EVENT_GAME_PAUSE = 2,
    EVENT_GAME_RESUME = 3,
    EVENT_GAME_PAY6 = 4,
    EVENT_GAME_PAY12 = 5,
    EVENT_GAME_PAY30 = 6,
    EVENT_GAME_UPDATE_VEDIO = 7,
    EVENT_GAME_RELIVE = 8,
    EVENT_GAME_TURNTABLE = 9,
};

extern const char* s_event_game_start;
extern const char* s_event_game_over;
extern const char* s_event_game_pause;
extern const char* s_event_game_resume;
extern const char* s_event_game_pay6;
extern const char* s_event_game_pay12;
extern const char* s_event_game_pay30;
extern const char* s_event_game_update_vedio;
extern const char* s_event_game_relive;
extern const char* s_event_game_turntable;

class pavoGameEv {
public:
    using Callback = std::function<void(engine::CustomEvent&)>;

    // The new listener (held by the dispatcher until unregistered), or nullptr for a value
    // outside 0 to 9.
    static engine::CustomListener* regEvent(EnumGameEvent event, Callback callback);
    // nullptr is accepted and changes nothing.
    static void unregEvent(engine::CustomListener* listener);
    // Runs every listener of the event before returning; a value outside 0 to 9 does nothing.
    static void throwEvent(EnumGameEvent event, void* userData);

    pavoGameEv() = delete;
};

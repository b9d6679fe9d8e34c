#pragma once
// The native entry and exit: the host calls init once at start, before it asks for the context
// attributes, and shutdown when it stops the game.
#include "AppDelegate.h"
#include "engine/game.h"

// The game's name and design size. The native entry describes the game to the stage with them;
// hosts read them here (the simulator's default frame, the data folder's name).
inline constexpr engine::GameDescription kGame{"gridz", {AppDelegate::kDesignWidth, AppDelegate::kDesignHeight}};

// The host activity class and its methods that the game calls (kHostActivityClass...).
#include "host_contract.h"

extern "C" void gridz_native_init(void* env, void* activity);

// Stops the game (commits the settings store, releases the scene) and puts every process-wide
// state back as a new process has it: the stage and its services, the application object, the
// sound manager and the kept visible size. The calling thread becomes the stage's main thread.
// Safe to call when nothing runs; a host that starts again afterwards starts as a new process.
extern "C" void gridz_native_shutdown();

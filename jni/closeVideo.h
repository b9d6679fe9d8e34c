#pragma once
// The host's video-closed callback without JNI types, for every host (the JVM library wraps it).

// Grants the rewarded video on the main thread: at once when called there, else queued for the
// start of the next frame. Safe to call from any thread once the stage exists.
extern "C" void gridz_close_video();

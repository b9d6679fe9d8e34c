#pragma once
// What the game and every host agree on: the host activity class whose static methods the game
// calls, as a JNI class path, and each method's name and JNI type signature. Hosts register or
// look up the methods under these names; the game calls nothing else of the host.

inline constexpr const char* kHostActivityClass = "com/corvane/gridz/AppActivity";

struct HostMethod {
    const char* name;
    const char* signature;
};

inline constexpr HostMethod kShowInterAd{"showInterAd", "()V"};
inline constexpr HostMethod kHasVideoAd{"hasVideoAd", "()Z"};
inline constexpr HostMethod kPlayVideoAd{"playVideoAd", "()V"};

#pragma once
// The bridge to the host activity's advertisements. Each call looks the host method up anew.

class pavoAdLayer {
public:
    static void showIntersAd();
    static bool hasAwardRedeo();
    static void showAwardRedeo();

    pavoAdLayer() = delete;
};

// Throws EVENT_GAME_UPDATE_VEDIO with null user data (the host's video-closed callback).
void onCloseVideoAd();

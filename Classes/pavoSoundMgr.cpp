#include "pavoSoundMgr.h"

#include <optional>

#include "engine/stage.h"
#include "pavoUserData.h"

pavoSoundMgr* gSound = nullptr;

namespace {

// Storage of the one instance: it lives until the process ends (or resetInstance), no heap needed.
std::optional<pavoSoundMgr>& instanceStorage() {
    static std::optional<pavoSoundMgr> storage;
    return storage;
}

// Effects are preloaded in this order.
constexpr const char* kEffects[] = {"btn.mp3", "ele.mp3", "new_score.mp3", "over1.mp3", "luowei.mp3"};

engine::AudioEngine& audio() { return engine::Stage::get().audio(); }

}  // namespace

pavoSoundMgr* pavoSoundMgr::getInstance() {
    if (gSound != nullptr) return gSound;
    gSound = &instanceStorage().emplace();
    gSound->init();
    return gSound;
}

void pavoSoundMgr::resetInstance() {
    gSound = nullptr;
    instanceStorage().reset();
}

void pavoSoundMgr::init() { soundOpened = pavoUserData::getSoundSwitch(); }

bool pavoSoundMgr::preload() {
    for (const char* file : kEffects) audio().preloadEffect(file);
    audio().setBackgroundMusicVolume(1.0f);
    audio().setEffectsVolume(1.0f);
    return true;
}

void pavoSoundMgr::setSoundSwitch(bool on, int track) {
    soundOpened = on;
    pavoUserData::setSoundSwitch(on);
    if (soundOpened) {
        playBGM(track);
    } else {
        stopBGM();
    }
}

// The game has no music track: a music request starts nothing, whatever the switch says.
void pavoSoundMgr::playBGM(int /*track*/) {}

void pavoSoundMgr::stopBGM() { audio().stopBackgroundMusic(false); }

void pavoSoundMgr::playBtn() { playEffect("btn.mp3"); }
void pavoSoundMgr::playLuowei() { playEffect("luowei.mp3"); }
void pavoSoundMgr::playElinminate() { playEffect("ele.mp3"); }
void pavoSoundMgr::playNewScore() { playEffect("new_score.mp3"); }
void pavoSoundMgr::playOver() { playEffect("over1.mp3"); }

void pavoSoundMgr::warmUp() { playEffect(nullptr); }

void pavoSoundMgr::playEffect(const char* file) {
    if (!soundOpened || !file) return;
    // Fire and forget: the handle is not kept, so an effect always plays to its end.
    audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

#include "sdl_audio.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace engine::sdl {

namespace {

constexpr const char* kTag = "audio";

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Pan -1 (left) .. 1 (right) as the mixer's left and right channel levels.
void setPan(int channel, float pan) {
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto level = [](float f) { return static_cast<Uint8>(std::lround(255.0f * f)); };
    Mix_SetPanning(channel, level(p > 0 ? 1.0f - p : 1.0f), level(p < 0 ? 1.0f + p : 1.0f));
}

}  // namespace

SdlAudio::SdlAudio(const Resources& resources) : resources_(resources) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning(kTag, std::string("no sound device, playing silently: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning(kTag, std::string("no sound device, playing silently: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    effects_.clear();  // chunks must go before the device closes
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::effect(const std::string& file) {
    if (auto found = effects_.find(file); found != effects_.end()) return found->second.get();
    Chunk chunk;
    if (const auto bytes = resources_.readFile(file)) {
        // Decoded whole into the chunk, so the file's bytes can go afterwards.
        // The source is closed here: the mixer leaks it on some failed decodes when asked to.
        if (SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()))) {
            chunk.reset(Mix_LoadWAV_RW(source, 0));
            SDL_RWclose(source);
        }
        if (!chunk) logWarning(kTag, "cannot decode " + file + ": " + Mix_GetError());
    } else {
        logWarning(kTag, "sound file not found or unreadable: " + file);
    }
    return effects_.emplace(file, std::move(chunk)).first->second.get();
}

void SdlAudio::preloadEffect(const std::string& file) {
    if (open_) effect(file);
}

int SdlAudio::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
    if (!open_) return -1;
    Mix_Chunk* chunk = effect(file);
    if (!chunk) return -1;
    // Level and pan are set on a free channel before it starts, so no sample plays at the old ones.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return -1;
    Mix_Volume(channel, mixerVolume(gain * effectsVolume_));
    setPan(channel, pan);
    return Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlAudio::stopBackgroundMusic(bool /*releaseData*/) {
    // No music is ever loaded on this channel; halting it is all there is to do.
    if (open_) Mix_HaltMusic();
}

bool SdlAudio::isBackgroundMusicPlaying() const { return open_ && Mix_PlayingMusic() != 0; }

void SdlAudio::setBackgroundMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(mixerVolume(volume));
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_Volume(-1, mixerVolume(effectsVolume_));
}

}  // namespace engine::sdl

#pragma once
// Sound through SDL_mixer: effects decoded once and played on free mixer channels, and the one
// background-music channel. Without a sound device everything is silently accepted.
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "engine/assets.h"
#include "engine/audio.h"

namespace engine::sdl {

class SdlAudio : public AudioEngine {
public:
    // Mixer channels for effects; an effect asked for while all are busy is skipped.
    static constexpr int kChannels = 16;

    explicit SdlAudio(const Resources& resources);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False when no device opened: the engine is silent.
    bool isOpen() const { return open_; }

    void preloadEffect(const std::string& file) override;
    // The mixer channel, or -1 when nothing plays (no device, unknown or undecodable file, all
    // channels busy). Pitch is not supported by the mixer and is ignored.
    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopBackgroundMusic(bool releaseData) override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

private:
    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    using Chunk = std::unique_ptr<Mix_Chunk, FreeChunk>;

    // The decoded effect, loading it on first use; nullptr (remembered, logged once) when the file
    // is missing or cannot be decoded.
    Mix_Chunk* effect(const std::string& file);

    const Resources& resources_;
    bool open_ = false;
    float effectsVolume_ = 1.0f;
    std::map<std::string, Chunk, std::less<>> effects_;
};

}  // namespace engine::sdl

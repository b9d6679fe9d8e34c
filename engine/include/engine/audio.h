#pragma once
// The audio player: preloaded fire-and-forget effects and one background-music channel.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    // Files are names looked up through the resource search paths.
    virtual void preloadEffect(const std::string& file) = 0;
    // Returns a play handle (unused by most callers); a missing file plays nothing.
    virtual int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

// The headless player: plays nothing and remembers what it was asked.
class RecordingAudio : public AudioEngine {
public:
    struct Played {
        std::string file;
        bool loop = false;
        float pitch = 1, pan = 0, gain = 1;
    };

    void preloadEffect(const std::string& file) override { preloaded_.push_back(file); }
    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override {
        played_.push_back({file, loop, pitch, pan, gain});
        return static_cast<int>(played_.size());
    }
    void stopBackgroundMusic(bool) override { ++musicStops_; }
    bool isBackgroundMusicPlaying() const override { return false; }
    void setBackgroundMusicVolume(float v) override { musicVolume_ = v; }
    void setEffectsVolume(float v) override { effectsVolume_ = v; }

    const std::vector<std::string>& preloaded() const { return preloaded_; }
    const std::vector<Played>& played() const { return played_; }
    // The files played since the last call, in order.
    std::vector<std::string> takePlayed();
    int musicStops() const { return musicStops_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

private:
    std::vector<std::string> preloaded_;
    std::vector<Played> played_;
    std::size_t taken_ = 0;
    int musicStops_ = 0;
    float musicVolume_ = 1, effectsVolume_ = 1;
};

inline std::vector<std::string> RecordingAudio::takePlayed() {
    std::vector<std::string> out;
    for (; taken_ < played_.size(); ++taken_) out.push_back(played_[taken_].file);
    return out;
}

}  // namespace engine

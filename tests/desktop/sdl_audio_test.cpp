/*
 * Checks the SDL audio engine on SDL's dummy driver, so no sound hardware is needed. The fixture
 * lays out a temporary sound folder with one playable file and one broken one, points the
 * resources at it and collects the log lines. The tests then create an engine, play effects and
 * look at the channel returned, where -1 means nothing played, and at what was logged. The driver
 * variable must be set before the engine is created, as SDL reads it when audio starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/log.h"
#include "sdl_audio.h"

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;

// A short mono 16-bit WAV of silence.
void writeWav(const fs::path& file) {
    // A tenth of a second: 2205 samples at 22050 a second, 4410 bytes.
    const std::uint32_t rate = 22050, samples = 2205, bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    out.write("RIFF", 4); u32(36 + bytes); out.write("WAVEfmt ", 8);
    // In order: chunk length, PCM, one channel, sample rate, bytes per second, bytes per sample
    // frame, bits per sample.
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out.write("data", 4); u32(bytes);
    const std::vector<char> silence(bytes, 0);
    out.write(silence.data(), bytes);
}

class SdlAudioTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // Named after the test, so tests running side by side do not delete each other's files.
        folder_ = fs::temp_directory_path() / (std::string("gridz-audio-") + test->name());
        fs::create_directories(folder_ / "sound");
        writeWav(folder_ / "sound" / "tick.wav");
        std::ofstream(folder_ / "sound" / "broken.mp3") << "not a sound";
        resources_.setRoot(folder_);
        resources_.addSearchPath("sound");
        setLogSink([this](LogLevel, std::string_view tag, std::string_view text) {
            logged_.push_back(std::string(tag) + ": " + std::string(text));
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to go before the fixture does.
        setLogSink({});
        fs::remove_all(folder_);
        SDL_Quit();  // frees what SDL keeps beyond its subsystems (error buffers)
        // Undoes the driver name that the test without a device sets, for tests run later in this
        // process.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    fs::path folder_;
    Resources resources_;
    std::vector<std::string> logged_;
};

TEST_F(SdlAudioTest, EffectsPlayOnFreeChannelsAtTheirGain) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio(resources_);
    ASSERT_TRUE(audio.isOpen()) << (logged_.empty() ? "" : logged_.front());
    audio.preloadEffect("tick.wav");
    audio.setEffectsVolume(0.5f);
    const int a = audio.playEffect("tick.wav", true, 1.0f, -0.5f, 1.0f);
    const int b = audio.playEffect("tick.wav", true, 1.0f, 0.0f, 0.5f);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    // A volume of -1 only queries. SDL_mixer's full volume is 128, so 0.5 overall times a gain of
    // 1.0 gives 64, and a gain of 0.5 gives 32.
    EXPECT_EQ(Mix_Volume(a, -1), 64);
    EXPECT_EQ(Mix_Volume(b, -1), 32);
    EXPECT_TRUE(logged_.empty());
}

TEST_F(SdlAudioTest, WhenEveryChannelIsBusyTheEffectIsSkipped) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio(resources_);
    ASSERT_TRUE(audio.isOpen());
    // The effects loop; a single tick could end and free its channel before the last one is taken.
    for (int i = 0; i < SdlAudio::kChannels; ++i)
        ASSERT_GE(audio.playEffect("tick.wav", true, 1, 0, 1), 0) << i;
    EXPECT_EQ(audio.playEffect("tick.wav", false, 1, 0, 1), -1);
}

TEST_F(SdlAudioTest, MissingOrUndecodableFilesPlayNothingAndAreLoggedOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio(resources_);
    ASSERT_TRUE(audio.isOpen());
    for (const char* file : {"absent.mp3", "broken.mp3"}) {
        audio.preloadEffect(file);
        EXPECT_EQ(audio.playEffect(file, false, 1, 0, 1), -1) << file;
        EXPECT_EQ(audio.playEffect(file, false, 1, 0, 1), -1) << file;
    }
    // Six attempts, three for each file, leave one line per file.
    EXPECT_EQ(logged_.size(), 2u);
}

TEST_F(SdlAudioTest, WithoutADeviceTheEngineIsSilentAfterOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio(resources_);
    EXPECT_FALSE(audio.isOpen());
    audio.preloadEffect("tick.wav");
    EXPECT_EQ(audio.playEffect("tick.wav", false, 1, 0, 1), -1);
    audio.setEffectsVolume(1);
    audio.setBackgroundMusicVolume(1);
    audio.stopBackgroundMusic(false);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(logged_.size(), 1u);
}

TEST_F(SdlAudioTest, TheGamesSoundFilesDecode) {
    const fs::path sounds = fs::path(GRIDZ_RESOURCES) / "sound";
    if (!fs::is_directory(sounds)) GTEST_SKIP() << "no " << sounds;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A separate set of resources, since the fixture's own looks in the temporary folder.
    Resources game;
    game.setRoot(GRIDZ_RESOURCES);
    game.addSearchPath("sound");
    SdlAudio audio(game);
    ASSERT_TRUE(audio.isOpen());
    for (const char* file : {"btn.mp3", "ele.mp3", "new_score.mp3", "over1.mp3", "luowei.mp3"})
        EXPECT_GE(audio.playEffect(file, false, 1, 0, 1), 0) << file;
    // The message is built only on failure, when the log has a first line to show.
    EXPECT_TRUE(logged_.empty()) << logged_.front();
}

}  // namespace
}  // namespace engine::sdl

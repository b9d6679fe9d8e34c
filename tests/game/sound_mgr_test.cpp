// The sound manager: preloading, the five effects behind the switch, and the switch kept in the
// store across application restarts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/sqlite_backend.h"
#include "engine/stage.h"
#include "pavoSoundMgr.h"
#include "support/scratch_folder.h"
#include "pavoUserData.h"
#include "native_entry.h"

namespace {

// The key under which pavoUserData stores the switch. It has to match exactly, or CountingStore
// would count no reads and a value planted by a test would not reach the manager.
constexpr const char* kSwitchKey = "user_data_sound_switch";

// The member pointer lets one loop play an effect on whatever instance it is given, which matters
// because a restart replaces the instance.
struct EffectCase {
    const char* name;
    void (pavoSoundMgr::*play)();
    const char* file;
};

// playAll calls the effects in this order and allFiles lists them in it, so the two results can be
// compared directly. Preloading uses another order, with luowei.mp3 last, which is why that test
// spells out its own list.
const EffectCase kEffects[] = {
    {"playBtn", &pavoSoundMgr::playBtn, "btn.mp3"},
    {"playLuowei", &pavoSoundMgr::playLuowei, "luowei.mp3"},
    {"playElinminate", &pavoSoundMgr::playElinminate, "ele.mp3"},
    {"playNewScore", &pavoSoundMgr::playNewScore, "new_score.mp3"},
    {"playOver", &pavoSoundMgr::playOver, "over1.mp3"},
};

// Counts reads of the sound switch, serving everything from an inner store.
class CountingStore : public engine::SettingsStore {
public:
    // Takes ownership of the inner store, which then lives as long as this wrapper.
    explicit CountingStore(std::unique_ptr<engine::SettingsStore> inner) : inner_(std::move(inner)) {}
    int getInteger(std::string_view key, int fallback) const override {
        return inner_->getInteger(key, fallback);
    }
    bool getBool(std::string_view key, bool fallback) const override {
        // Only boolean reads of this one key are counted; reads of other keys pass straight
        // through.
        if (key == kSwitchKey) ++switchReads;
        return inner_->getBool(key, fallback);
    }
    void setInteger(std::string_view key, int value) override { inner_->setInteger(key, value); }
    void setBool(std::string_view key, bool value) override { inner_->setBool(key, value); }
    bool commit() override { return inner_->commit(); }
    std::vector<Entry> entries() const override { return inner_->entries(); }

    // Mutable because getBool is const in the interface and still has to count.
    mutable int switchReads = 0;

private:
    std::unique_ptr<engine::SettingsStore> inner_;
};

class SoundMgrTest : public ::testing::Test {
protected:
    // Starts from a shut-down state, so no manager is left from an earlier test; the test of the
    // single instance relies on gSound being null here.
    void SetUp() override {
        gridz_native_shutdown();
        auto recording = std::make_unique<engine::RecordingAudio>();
        // The raw pointer has to be taken before the move, after which the stage owns the object.
        // It stays usable only while the stage keeps this audio.
        audio = recording.get();
        stage().setAudio(std::move(recording));
        // A store backed by a file, not by memory, so that restartApp can close it and read the
        // same values back.
        stage().setSettings(engine::openSettingsStore(folder.path()));
    }
    void TearDown() override { gridz_native_shutdown(); }

    static engine::Stage& stage() { return engine::Stage::get(); }

    // What a new start of the application sees: the store committed and opened again from its
    // file, and the manager created anew over it.
    pavoSoundMgr* restartApp() {
        // The order matters. The commit writes pending values to the file, and the old store is
        // let go before the next call opens the same file; without the null step the new store
        // would be opened while the old one was still held.
        stage().settings().commit();
        stage().setSettings(nullptr);
        stage().setSettings(engine::openSettingsStore(folder.path()));
        // Without the reset getInstance would hand back the old manager, whose switch was read
        // before the restart. Tests must go on with the returned pointer. The recording audio is
        // kept, so its counters run on across restarts.
        pavoSoundMgr::resetInstance();
        return pavoSoundMgr::getInstance();
    }

    // Plays each effect once and empties the record of played files. Anything played earlier and
    // not yet taken would show up in the result too.
    std::vector<std::string> playAll(pavoSoundMgr* sound) {
        for (const auto& effect : kEffects) (sound->*effect.play)();
        return audio->takePlayed();
    }

    static std::vector<std::string> allFiles() {
        std::vector<std::string> files;
        for (const auto& effect : kEffects) files.emplace_back(effect.file);
        return files;
    }

    host::TempFolder folder = testing_support::scratchFolder("gridz-sound");
    engine::RecordingAudio* audio = nullptr;
};

TEST_F(SoundMgrTest, PreloadLoadsTheFiveEffectsInOrderAndSetsBothVolumes) {
    // Both volumes are first moved away from 1.0, to different values, so the 1.0 found afterwards
    // can only come from preload.
    audio->setBackgroundMusicVolume(0.25f);
    audio->setEffectsVolume(0.5f);
    EXPECT_TRUE(pavoSoundMgr::getInstance()->preload());
    EXPECT_EQ(audio->preloaded(),
              (std::vector<std::string>{"btn.mp3", "ele.mp3", "new_score.mp3", "over1.mp3", "luowei.mp3"}));
    EXPECT_FLOAT_EQ(audio->musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 1.0f);
    EXPECT_TRUE(audio->played().empty());
}

TEST_F(SoundMgrTest, OnAFreshStoreEveryEffectPlaysOnceWithPlainParameters) {
    pavoSoundMgr* sound = pavoSoundMgr::getInstance();
    EXPECT_TRUE(sound->isSoundOpened());
    for (const auto& effect : kEffects) {
        SCOPED_TRACE(effect.name);
        // The record is not emptied in this loop, so it grows from 0 to 1, then from 1 to 2, and
        // so on. Comparing with the size before the call proves that each effect adds exactly one
        // entry.
        const std::size_t before = audio->played().size();
        (sound->*effect.play)();
        // This must be an ASSERT: back() on an empty record would be undefined behaviour.
        ASSERT_EQ(audio->played().size(), before + 1);
        const auto& played = audio->played().back();
        EXPECT_EQ(played.file, effect.file);
        EXPECT_FALSE(played.loop);
        EXPECT_FLOAT_EQ(played.pitch, 1.0f);
        EXPECT_FLOAT_EQ(played.pan, 0.0f);
        EXPECT_FLOAT_EQ(played.gain, 1.0f);
    }
}

TEST_F(SoundMgrTest, SwitchingOffSilencesEveryEffectAcrossRestarts) {
    pavoSoundMgr* sound = pavoSoundMgr::getInstance();
    sound->setSoundSwitch(false, 1);
    // Switching off has to show in three places at once: the live switch, the stored value and a
    // stop sent to the music channel, even though no music was started.
    EXPECT_FALSE(sound->isSoundOpened());
    EXPECT_FALSE(pavoUserData::getSoundSwitch());
    EXPECT_EQ(audio->musicStops(), 1);
    EXPECT_TRUE(playAll(sound).empty());

    // The second restart shows that a start with the sound off leaves the stored value as it is.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("restart " + std::to_string(start + 1));
        sound = restartApp();
        EXPECT_FALSE(sound->isSoundOpened());
        EXPECT_TRUE(playAll(sound).empty());
    }
}

TEST_F(SoundMgrTest, SwitchingBackOnStoresItStartsNoMusicAndPlaysAgainAfterARestart) {
    pavoSoundMgr* sound = pavoSoundMgr::getInstance();
    // An empty store already reads as on, so a false is stored and reloaded first. Only then does
    // the final restart prove that switching on overwrote it.
    sound->setSoundSwitch(false, 1);
    sound = restartApp();
    // Switching off has already stopped the music once and the counter survives the restart, so
    // the check compares with this baseline and not with zero.
    const int stopsBefore = audio->musicStops();

    sound->setSoundSwitch(true, 1);
    EXPECT_TRUE(sound->isSoundOpened());
    EXPECT_TRUE(pavoUserData::getSoundSwitch());
    EXPECT_EQ(audio->musicStops(), stopsBefore);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(playAll(sound), allFiles());

    EXPECT_EQ(playAll(restartApp()), allFiles());
}

TEST_F(SoundMgrTest, MusicRequestsStartNothingAndStopAlwaysReachesTheChannel) {
    pavoSoundMgr* sound = pavoSoundMgr::getInstance();
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "sound on" : "sound off");
        sound->setSoundSwitch(on, 1);
        // Taken after setSoundSwitch, because switching off sends a stop of its own that must not
        // be credited to stopBGM.
        const int stops = audio->musicStops();
        sound->playBGM(1);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        EXPECT_TRUE(audio->takePlayed().empty());
        sound->stopBGM();
        EXPECT_EQ(audio->musicStops(), stops + 1);
    }
}

TEST_F(SoundMgrTest, AnEffectRequestedTwicePlaysTwice) {
    pavoSoundMgr* sound = pavoSoundMgr::getInstance();
    sound->playOver();
    sound->playOver();
    EXPECT_EQ(audio->takePlayed(), (std::vector<std::string>{"over1.mp3", "over1.mp3"}));
}

TEST_F(SoundMgrTest, TheInstanceIsMadeOnceAndReadsTheStoreOnce) {
    auto counting = std::make_unique<CountingStore>(engine::makeMemoryStore());
    CountingStore* store = counting.get();
    // False is the opposite of the default, so a switch that reads as off must have got its value
    // from this store.
    store->setBool(kSwitchKey, false);
    stage().setSettings(std::move(counting));

    // Installing the store does not create the manager; the first getInstance does, and that is
    // when the switch is read.
    EXPECT_EQ(gSound, nullptr);
    pavoSoundMgr* first = pavoSoundMgr::getInstance();
    EXPECT_EQ(gSound, first);
    // A later change of the stored value does not reach the live switch: it was read at creation.
    store->setBool(kSwitchKey, true);
    EXPECT_EQ(pavoSoundMgr::getInstance(), first);
    // Two calls of getInstance and one of isSoundOpened follow the same single read.
    EXPECT_EQ(store->switchReads, 1);
    EXPECT_FALSE(first->isSoundOpened());
}

}  // namespace

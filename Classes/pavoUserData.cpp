/*
 * Keeps the game's saved values as entries of the engine's settings store, each under a text key.
 * No value is held here: a getter asks the store at each call, and an absent entry reads as the
 * default passed along, 0 for numbers and true for the sound switch. Scores are read through a
 * check that repairs negative ones, so those getters can also write. Board cells and tray slots
 * have keys built from their indices, taken from tables filled on first use when the index is in
 * range.
 */
#include "pavoUserData.h"

#include <array>
#include <string>

#include "engine/log.h"
#include "engine/stage.h"

namespace {

engine::SettingsStore& store() { return engine::Stage::get().settings(); }

// The game never stores a negative score: one found was damaged outside it. It reads as 0, and
// the 0 is written back so that it is said once, not at every later read.
int readScore(const char* key) {
    // An absent score gives 0 and passes the test below, so a first run neither logs nor writes.
    const int value = store().getInteger(key, 0);
    if (value >= 0) return value;
    engine::logWarning("gridz", std::string("stored score ") + key + " holds " + std::to_string(value) +
                                    ", not a score: read as 0");
    store().setInteger(key, 0);
    return 0;
}

// Existing saves are found by these exact texts: with one letter changed, an earlier value would
// read as its default.
constexpr const char* kGameCount = "user_data_game_count";
constexpr const char* kInGame = "user_data_game_ingame";
constexpr const char* kCanShowPingJia = "user_data_game_CANPINGJIA";
constexpr const char* kShopOpen = "user_data_shop_open";
constexpr const char* kBestScore = "user_data_best_score";
constexpr const char* kScore = "usaer_data_score";
constexpr const char* kLastScore = "usaer_data_last_score";
constexpr const char* kVideoType = "user_data_video_type";
constexpr const char* kSoundSwitch = "user_data_sound_switch";

constexpr int kBoardSide = 10;
constexpr int kTraySlots = 3;

// Key texts made once for the indices 0..N-1: every save writes all of the board's and tray's.
template <std::size_t N>
class KeyTexts {
public:
    template <class Make>
    explicit KeyTexts(Make make) {
        for (std::size_t k = 0; k < N; ++k) texts_[k] = make(static_cast<int>(k));
    }
    // Null outside 0..N-1, where the caller makes the text afresh.
    const std::string* find(int index) const {
        // The pointer stays good as long as the table does, since the texts are not changed after
        // construction.
        return index >= 0 && index < static_cast<int>(N) ? &texts_[static_cast<std::size_t>(index)] : nullptr;
    }

private:
    std::array<std::string, N> texts_;
};

const std::string* knownCellKey(int i, int j) {
    // Filled through cellKey itself, so the table and the fallback spell a key alike: k = 37 gives
    // cell (3, 7), "user_data_game_3_7".
    static const KeyTexts<kBoardSide * kBoardSide> keys(
        [](int k) { return pavoUserData::cellKey(k / kBoardSide, k % kBoardSide); });
    // Both indices are tested before they are combined: (0, 12) would otherwise give 12, the key
    // of cell (1, 2).
    const bool onBoard = i >= 0 && i < kBoardSide && j >= 0 && j < kBoardSide;
    return onBoard ? keys.find(i * kBoardSide + j) : nullptr;
}

const std::string* knownBottomKey(int index) {
    static const KeyTexts<kTraySlots> keys([](int k) { return pavoUserData::bottomKey(k); });
    return keys.find(index);
}

}  // namespace

std::string pavoUserData::cellKey(int i, int j) {
    // The underscore between the indices keeps (1, 11) and (11, 1) apart; without it both would
    // end in "111".
    return "user_data_game_" + std::to_string(i) + "_" + std::to_string(j);
}

std::string pavoUserData::bottomKey(int index) { return "user_data_bottom_" + std::to_string(index); }

int pavoUserData::getGameCount() { return store().getInteger(kGameCount, 0); }
void pavoUserData::setGameCount(int count) { store().setInteger(kGameCount, count); }
void pavoUserData::setInGame(bool inGame) { store().setBool(kInGame, inGame); }
void pavoUserData::setCanShowPingJia(bool canShow) { store().setBool(kCanShowPingJia, canShow); }
void pavoUserData::setShopOpen(bool open) { store().setBool(kShopOpen, open); }

int pavoUserData::getBestScore() { return readScore(kBestScore); }
void pavoUserData::setBestScore(int score) { store().setInteger(kBestScore, score); }
void pavoUserData::raiseBestScore(int score) {
    // An equal or lower score writes nothing new; a negative stored best is first reset to 0 by
    // the read.
    if (getBestScore() < score) setBestScore(score);
}
int pavoUserData::getSocre() { return readScore(kScore); }
void pavoUserData::setScore(int score) { store().setInteger(kScore, score); }
int pavoUserData::getLastSocre() { return readScore(kLastScore); }
void pavoUserData::setLastScore(int score) { store().setInteger(kLastScore, score); }

int pavoUserData::getDataByIndex(int i, int j) {
    if (const std::string* key = knownCellKey(i, j)) return store().getInteger(*key, 0);
    return store().getInteger(cellKey(i, j), 0);
}

void pavoUserData::setDataByIndex(int i, int j, int value) {
    // Returning the void call ends the function here, so the value is not stored a second time
    // below.
    if (const std::string* key = knownCellKey(i, j)) return store().setInteger(*key, value);
    store().setInteger(cellKey(i, j), value);
}

int pavoUserData::getBottomTetris(int index) {
    if (const std::string* key = knownBottomKey(index)) return store().getInteger(*key, 0);
    return store().getInteger(bottomKey(index), 0);
}

void pavoUserData::setBottomTetris(int index, int type) {
    if (const std::string* key = knownBottomKey(index)) return store().setInteger(*key, type);
    store().setInteger(bottomKey(index), type);
}

void pavoUserData::setVideoType(int type) { store().setInteger(kVideoType, type); }
bool pavoUserData::getSoundSwitch() { return store().getBool(kSoundSwitch, true); }
void pavoUserData::setSoundSwitch(bool on) { store().setBool(kSoundSwitch, on); }

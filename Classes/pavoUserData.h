#pragma once
// Static accessors over the settings store, one per stored value, with fixed keys and defaults.
#include <string>

class pavoUserData {
public:
    static int getGameCount();
    static void setGameCount(int count);
    static void setInGame(bool inGame);
    static void setCanShowPingJia(bool canShow);
    static void setShopOpen(bool open);

    static int getBestScore();
    static void setBestScore(int score);
    // The best score becomes `score` where that is higher.
    static void raiseBestScore(int score);
    static int getSocre();
    static void setScore(int score);
    static int getLastSocre();
    static void setLastScore(int score);

    static int getDataByIndex(int i, int j);
    static void setDataByIndex(int i, int j, int value);
    static int getBottomTetris(int index);
    static void setBottomTetris(int index, int type);

    static void setVideoType(int type);
    static bool getSoundSwitch();
    static void setSoundSwitch(bool on);

    // The key texts of the indexed entries ("user_data_game_3_7", "user_data_bottom_0").
    static std::string cellKey(int i, int j);
    static std::string bottomKey(int index);

    pavoUserData() = delete;
};

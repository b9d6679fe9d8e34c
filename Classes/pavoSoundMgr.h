#pragma once
// The one place the game makes sound: five effects behind the player's sound switch.

class pavoSoundMgr {
public:
    static pavoSoundMgr* getInstance();
    // Forgets the instance so that the next getInstance() creates it anew over the current store.
    // For tests and the simulator's application restarts only.
    static void resetInstance();

    bool isSoundOpened() const { return soundOpened; }
    bool preload();
    void setSoundSwitch(bool on, int track);
    void playBGM(int track);
    void stopBGM();

    void playBtn();
    void playLuowei();
    void playElinminate();
    void playNewScore();
    void playOver();
    // Runs the effects' code once and plays nothing, so that a first sound costs a later move no
    // compile where code compiles on first use.
    void warmUp();

    pavoSoundMgr() = default;
    ~pavoSoundMgr() {}

private:
    void init();
    // Kept a function of its own, so that warmUp() runs the code every effect runs.
    [[gnu::noinline]] void playEffect(const char* file);

    bool soundOpened = false;
};

// The single instance, null until the first getInstance().
extern pavoSoundMgr* gSound;

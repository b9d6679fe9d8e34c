#pragma once
// A headless stage with a memory store and the game's resources, driven by a virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "pavoGameScene.h"
#include "pavoTetrisLayer.h"
#include "engine/audio.h"
#include "engine/geometry.h"
#include "engine/host_bridge.h"
#include "engine/stage.h"

// Long enough for a piece going back to its slot to get there (it glides for 0.15 s).
inline constexpr double kGlideSeconds = 0.2;

class InProcessGameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stored cells (i, j, value) for the resume path to rebuild.
    static void storeCells(const std::vector<std::tuple<int, int, int>>& cells);
    // Every cell of row j (or column i) with value 2, except the listed positions along it.
    static void storeRow(int j, const std::vector<int>& exceptColumns = {});
    static void storeColumn(int i, const std::vector<int>& exceptRows = {});
    static void storeTray(int slot1, int slot2, int slot3);
    // A board empty only at (1, 0), (0, 1) and the diagonal (k, k), so no line is full, with a
    // single and a 3 x 3 square in the tray: dropping the single at (0, 0) fills no line and
    // leaves the square nowhere to go.
    static void storeGameOneMoveFromTheEnd();

    // Builds the game scene and makes it the running scene.
    pavoGameScene* startGame();
    // The native entry, then a launch as a host makes it in a view of `frame` pixels (the game
    // scene comes at the first frame); false when the launch failed.
    static bool launchInView(engine::Size frame);
    // The game scene a launch made, for the helpers below; nullptr when none runs.
    pavoGameScene* adoptRunningGame();
    pavoTetrisLayer* layer() const { return scene_->getTetrisLayer(); }

    // Advances the virtual clock in frames of 1/60 s.
    static void advanceFrames(int frames);
    static void advance(double seconds);

    // Drags the tray piece of `slot` so that its reference point is released on `target`.
    void dragSlotTo(int slot, engine::Vec2 target);
    void dropSlot(int slot, int i, int j) { dragSlotTo(slot, layer()->getSmallPos(i, j)); }
    pavoTetris* traySlot(int slot) const;
    std::vector<int> trayTypes() const;

    static engine::RecordingAudio& audio();
    std::vector<std::string> played() { return audio().takePlayed(); }
    int countLog(const std::string& text) const;
    std::vector<std::string> logLines;
    // Host method calls the registry bridge saw, by name.
    std::vector<std::string> hostCalls;
    bool videoReady = false;

private:
    pavoGameScene* scene_ = nullptr;
};

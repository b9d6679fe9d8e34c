#pragma once
// Games laid out for the benchmarks through the simulator harness: a stored board and tray
// written as entries before start-up, so the real resume path rebuilds them.
#include <memory>

#include "engine/geometry.h"
#include "engine/settings.h"
#include "sim/harness.h"
#include "sim/options.h"
#include "support/scratch_folder.h"

class pavoTetrisLayer;

namespace bench {

using Entries = std::vector<engine::SettingsStore::Entry>;

// The board full but for the diagonal from (0, 9) to (9, 0), cells of every colour, and one single
// cell in the middle tray slot: dropping it at (9, 0) completes row 0 and column 9 and empties
// the tray.
Entries almostFullBoard();
// The worst case for the game-over test: a tray of the 3x3 square and the two long bars on a
// board where each of them fails only a few cells into its path, everywhere.
Entries nothingFitsBoard();
// A board with room to move over: the two bottom rows nearly full, the rest empty, and a tray of
// the 3x3 square, a single cell and the hook.
Entries dragBoard();

// Frame size in pixels; the design size is 750 x 1334.
struct FrameSize {
    int width = 750;
    int height = 1334;
};

// A game on its own store folder, started with `sets` and a pinned clock.
class BenchGame {
public:
    explicit BenchGame(const Entries& sets, FrameSize frame = {});
    sim::SimHarness& harness() { return *harness_; }
    pavoTetrisLayer& board() const;
    // Drags the piece of tray `slot` so that its reference point lands on cell (i, j).
    void dropSlot(int slot, int i, int j);

private:
    host::TempFolder data_ = testing_support::scratchFolder();
    std::unique_ptr<sim::SimHarness> harness_;
};

// The busiest play screen: the full board after the drop that clears a row and a column, 0.4 s
// into the effect: shrinking cells, two score pop-ups and a new tray of three growing pieces.
std::unique_ptr<BenchGame> busiestScreen(FrameSize frame = {});

}  // namespace bench

#pragma once
// The board with its 100 wells, the tray below it and the screen background.
#include <vector>

#include "canvas.h"

namespace assetgen {

// Centre of well (i, j), i from the left, j from the bottom, in board-image pixels (y down).
Point wellCentre(int i, int j);
Canvas drawBoard();
Canvas drawTray();
Canvas drawTrayCard();
Canvas drawBackground();

}  // namespace assetgen

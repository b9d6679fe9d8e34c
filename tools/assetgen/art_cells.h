#pragma once
// The 71 x 71 cell frames: piece colours, the landing preview and the game-over veil.
#include "canvas.h"

namespace assetgen {

Canvas drawCell(Color base);
Canvas drawPreview();
Canvas drawVeil();
// A cell of any size in the same style, for icons and previews of the reward.
void paintCell(Canvas& canvas, Box box, Color base);

}  // namespace assetgen

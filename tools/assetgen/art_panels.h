#pragma once
// The top bar, the rewarded-video panel, the pause and game-over panels and the "NEW" mark.
#include "canvas.h"
#include "font.h"

namespace assetgen {

Canvas drawTopBar(const Font& font);
Canvas drawVideoPanel();
Canvas drawPausePanel(const Font& font);
Canvas drawOverPanel(const Font& font);
Canvas drawNewMark(const Font& font);

}  // namespace assetgen

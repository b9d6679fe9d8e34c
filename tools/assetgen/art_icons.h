#pragma once
// Buttons: play/resume, pause, restart, sound on, sound off and the rewarded video.
#include "canvas.h"

namespace assetgen {

Canvas drawStartButton();
Canvas drawPauseButton();
Canvas drawRestartButton();
Canvas drawSoundOnButton();
Canvas drawSoundOffButton();
Canvas drawVideoButton();

}  // namespace assetgen

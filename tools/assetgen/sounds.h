#pragma once
// The five effects of the game, synthesised (each well under a second).
#include "synth.h"

namespace assetgen {

Samples makeClick();      // "btn.mp3": a short soft click
Samples makeDrop();       // "luowei.mp3": a soft thud when a piece lands
Samples makeClear();      // "ele.mp3": a bright sparkle when lines clear
Samples makeNewScore();   // "new_score.mp3": a rising fanfare arpeggio
Samples makeGameOver();   // "over1.mp3": gently descending tones

}  // namespace assetgen

#pragma once
// The game's start in the page, in pieces that each run in a browser task of their own, so that
// the page stays responsive while the game starts: the host made and the canvas's context (at
// the launch's size) and renderer opened while the page's image worker decodes; then the
// resources checked a piece at a time (a damaged one refused with its line before the store is
// opened), the store opened, the images uploaded to the renderer one by one, the game launched,
// its first step taken (the game scene made), and then the frame loop run, which draws its first
// frame at once; after the loop's next frame the overlays' images go up and the drop's code is
// warmed up.
namespace gridz::web {

// Queues the first piece, which makes the stage, and returns; the page's loading cover stays until
// the game's first frame (Module.onGameStarted) or the failure's line (Module.onGameFailed).
void startInPieces();

}  // namespace gridz::web

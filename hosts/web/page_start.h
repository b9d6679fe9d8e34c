#pragma once
// The game's start in the page, in pieces that each run in a browser task of their own, so that
// the page stays responsive while the game starts: the resources checked a piece at a time (a
// damaged one refused with its line before the store is opened), the host made (which opens the
// store), the renderer opened, the images uploaded to it one by one, the game launched, and then
// the frame loop run.
namespace engine {
class Stage;
}

namespace gridz::web {

// Queues the first piece and returns; the page's loading cover stays until the game's first frame
// (Module.onGameStarted) or the failure's line (Module.onGameFailed).
void startInPieces(engine::Stage& stage);

}  // namespace gridz::web

// The game in a browser page. The page's script provides the host methods (window.gridzHost) and
// reads the game through Module.gridzState(), Module.gridzFramesDrawn(), Module.gridzRenderer() and
// Module.gridzToPage(x, y). main only queues the start, which then runs in pieces (page_start.h).
#include "engine/stage.h"
#include "page_start.h"

int main() {
    gridz::web::startInPieces(engine::Stage::get());
    return 0;
}

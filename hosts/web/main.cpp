// The game in a browser page. The page's script provides the host methods (window.gridzHost) and
// reads the game through Module.gridzState(), Module.gridzFramesDrawn(), Module.gridzRenderer() and
// Module.gridzToPage(x, y). The program has no main: the page's loader calls gridz_page_start once
// the runtime is up (an ending main would be followed by the runtime's exit path, a thrown status
// the page's start would pay for), and that only queues the start, which then runs in pieces
// (page_start.h).
#include <emscripten/emscripten.h>

#include "page_start.h"

extern "C" EMSCRIPTEN_KEEPALIVE void gridz_page_start() { gridz::web::startInPieces(); }

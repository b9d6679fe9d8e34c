#pragma once
// What the page's script reads of the running game.
namespace gridz::web {

class WebHost;

// Sets Module's read functions on `host` and tells the page the game has started.
void exposeGame(WebHost& host);

}  // namespace gridz::web

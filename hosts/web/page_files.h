#pragma once
// The resources the page downloaded (hosts/web/page/loader.js), held in memory for the game.
#include "engine/assets.h"

namespace gridz::web {

// Takes the files the page's loader left in Module.gridzData (gridz.data, checked against its
// index) and lets the page's copy go; no files when there is none.
engine::MemoryFiles takePageFiles();

}  // namespace gridz::web

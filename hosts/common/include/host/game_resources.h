#pragma once
// The files and atlas frames the game loads, and the check every host runs over them before it
// opens the store or starts the game, so that a damaged install is refused with one line instead
// of a game with missing pieces and buttons that saves moves.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/result.h"

namespace host {

// Everything the game loads from its Resources folder, named as the game names it.
engine::ResourceList gameResources();

// The images only the pause and game-over overlays draw: a fresh or resumed game's first frame
// has them off screen, so a host that uploads textures ahead of that frame can leave these until after it.
std::vector<std::string> overlayImages();

// Ok when the game's resources under `root` are all there and sound, with the decoded images in
// `keep` (the stage's texture cache, whose game then finds them loaded); otherwise one line,
// "cannot start the game: resource file ...", naming the first bad file.
engine::Result<void> checkGameResources(const std::filesystem::path& root, engine::TextureCache& keep);

// The same check one piece at a time, for a host that yields between pieces (the page); a failed
// step's line goes through cannotStart, as checkGameResources's does. The files are read from
// `files` when given (a page's download), else from the disk.
engine::ResourceCheck gameResourceCheck(const std::filesystem::path& root, engine::ResourceCheck::Decoder decode = {},
                                        std::shared_ptr<const engine::MemoryFiles> files = {});
engine::Error cannotStart(const std::string& why);

}  // namespace host

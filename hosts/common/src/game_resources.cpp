/*
 * Builds the one list of images, atlas frames and sounds that the game needs and checks it against
 * a resource root. The immediate check and the ResourceCheck object both take their list from
 * gameResources, so an entry added there reaches both. A failed immediate check is reworded by
 * cannotStart.
 */
#include "host/game_resources.h"

#include <algorithm>

#include "pavoTetris.h"

namespace host {

namespace {

// The atlas frames besides the piece colours: the landing preview (0), the closing effect's mark
// (8), the new-best mark, the tray pieces' plate, and the bars, panels and buttons of the game
// scene and its overlays.
constexpr const char* kFrames[] = {
    "res/0.png", "res/8.png", "res/NEW.png", "res/tray_card.png", "res/bg_top.png", "res/bg_video.png",
    "res/btn_video.png", "res/btn_pause.png", "res/btn_start.png", "res/btn_music_on.png",
    "res/btn_music_off.png", "res/btn_music_restart.png",
};

// Adds the frame of each piece type from 1 to kTetrisTypeCount to the fixed ones. A name already
// present is skipped, so types that share a picture list it once.
std::vector<std::string> atlasFrames() {
    std::vector<std::string> frames(std::begin(kFrames), std::end(kFrames));
    for (int type = 1; type <= kTetrisTypeCount; ++type) {
        std::string frame = pavoTetris::getStringByType(static_cast<TetrisType>(type));
        if (std::find(frames.begin(), frames.end(), frame) == frames.end()) frames.push_back(std::move(frame));
    }
    return frames;
}

}  // namespace

engine::ResourceList gameResources() {
    engine::ResourceList list;
    list.searchPaths = {"sound", "res"};
    list.images = {"bg.jpg", "bg_tetris.png", "bottom_tetris.png"};
    // The returned vector is a temporary that lives until the loop ends, so its strings can be
    // moved out.
    for (std::string& overlay : overlayImages()) list.images.push_back(std::move(overlay));
    list.images.push_back("number.png");
    list.atlases = {{"all_image.plist", atlasFrames()}};
    list.sounds = {"btn.mp3", "ele.mp3", "new_score.mp3", "over1.mp3", "luowei.mp3"};
    return list;
}

std::vector<std::string> overlayImages() { return {"bg_pause.png", "bg_over.png"}; }

engine::Result<void> checkGameResources(const std::filesystem::path& root, engine::TextureCache& keep) {
    if (const engine::Result<void> checked = engine::checkResources(root, gameResources(), keep); !checked) {
        return cannotStart(checked.error());
    }
    return {};
}

// Hands back the check for the caller to run, where checkGameResources runs its own at once and
// returns the outcome.
engine::ResourceCheck gameResourceCheck(const std::filesystem::path& root, engine::ResourceCheck::Decoder decode,
                                        std::shared_ptr<const engine::MemoryFiles> files) {
    return {root, gameResources(), std::move(decode), std::move(files)};
}

engine::Error cannotStart(const std::string& why) { return engine::fail("cannot start the game: " + why); }

}  // namespace host

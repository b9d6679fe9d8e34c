// The sprite-atlas loader on arbitrary property-list text, as if read from the game's atlas file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/assets.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::Resources resources = [] {
        fuzz::silenceLog();
        engine::Resources r;
        r.setRoot(GRIDZ_RESOURCES);
        r.addSearchPath("res");
        return r;
    }();
    // Kept across inputs, as in the game: the atlas texture is decoded once.
    static engine::TextureCache textures(resources);
    engine::AtlasCache atlas(resources, textures);
    if (atlas.loadFromMemory(std::span(data, size), "all_image.plist")) {
        for (const char* name : {"res/0.png", "res/8.png", "res/btn_video.png"}) (void)atlas.find(name);
    }
    return 0;
}

// Sprite atlases loaded into the cache: the atlas text read by AtlasText, its texture through the
// texture cache, every usable frame kept under its name and every unusable one logged.
#include "atlas_text.h"
#include "engine/assets.h"
#include "engine/log.h"

namespace engine {

namespace {

constexpr const char* kTag = "atlas";

}  // namespace

bool AtlasCache::load(const std::string& plistFile) {
    const auto bytes = resources_.readFile(plistFile);
    if (!bytes) {
        logError(kTag, "atlas unreadable: " + bytes.error());
        return false;
    }
    return loadFromMemory(*bytes, plistFile);
}

// True when at least one frame was kept. The text and texture are checked before frames_ is
// touched, so a failure there leaves the cache as it was.
bool AtlasCache::loadFromMemory(std::span<const std::uint8_t> plist, const std::string& plistFile) {
    const Result<AtlasText> text = AtlasText::parse(plist, plistFile);
    if (!text) {
        logError(kTag, text.error());
        return false;
    }
    const auto texture = textures_.get(atlasTextureName(resources_, plistFile, text->textureFile()));
    // The texture's size is needed below, to check that each rectangle lies inside it.
    if (!texture || texture->width() == 0) {
        logError(kTag, plistFile + ": texture unusable: " + text->textureFile());
        return false;
    }
    std::size_t loaded = 0;
    for (AtlasText::Entry& entry : text->frames(texture->width(), texture->height())) {
        if (!entry.frame) {
            logWarning(kTag, plistFile + ": frame '" + entry.name + "' skipped: " + entry.frame.error());
            continue;
        }
        // The parsed frame carries no texture; every frame of the atlas shares this one.
        entry.frame->texture = texture;
        // A name already cached, from this atlas or an earlier one, is replaced: the last usable
        // frame wins.
        frames_.insert_or_assign(entry.name, std::move(*entry.frame));
        ++loaded;
    }
    if (loaded == 0) {
        logError(kTag, plistFile + ": no usable frames");
        return false;
    }
    return true;
}

// Null for an unknown name. The pointer is to the cache's own entry, so loading a frame of the
// same name changes what it shows.
const SpriteFrame* AtlasCache::find(const std::string& frameName) const {
    const auto found = frames_.find(frameName);
    return found == frames_.end() ? nullptr : &found->second;
}

}  // namespace engine

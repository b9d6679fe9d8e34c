/*
 * Loads textures by file name on the first request and answers later ones from a map. put() stores
 * a texture decoded elsewhere, so get() then finds it without reading the file.
 */
#include "engine/assets.h"
#include "engine/log.h"

namespace engine {

namespace {
constexpr const char* kTag = "textures";
}

// Failures are remembered as nullptr so each bad file is reported once.
std::shared_ptr<const Texture> TextureCache::get(const std::string& file) {
    if (auto found = textures_.find(file); found != textures_.end()) return found->second;
    std::shared_ptr<const Texture> texture;
    if (const auto bytes = resources_.readFile(file)) {
        if (Result<Texture> decoded = decodeTexture(*bytes)) {
            texture = std::make_shared<const Texture>(std::move(*decoded));
        } else {
            logError(kTag, "cannot decode image " + file + ": " + decoded.error());
        }
    } else {
        logError(kTag, "image unreadable: " + bytes.error());
    }
    // Stored under the name exactly as given, whether loading worked or not.
    textures_.emplace(file, texture);
    return texture;
}

void TextureCache::put(const std::string& file, std::shared_ptr<const Texture> texture) {
    // Replaces a remembered failure too.
    textures_.insert_or_assign(file, std::move(texture));
}

}  // namespace engine

// Sprite atlases: an XML property list whose "frames" dictionary names each frame's rectangle,
// offset, rotation and source size, and whose "metadata" names the texture file.
#include <cmath>
#include <filesystem>

#include <pugixml.hpp>

#include "engine/assets.h"
#include "engine/log.h"
#include "plist_values.h"

namespace engine {

namespace {

constexpr const char* kTag = "atlas";

// The value element that follows <key>name</key> in a <dict>, or an empty node.
pugi::xml_node dictValue(pugi::xml_node dict, std::string_view name) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (name == key.child_value()) return key.next_sibling();
    }
    return {};
}

// The first of the given keys that is present.
pugi::xml_node dictValue(pugi::xml_node dict, std::string_view name, std::string_view alias) {
    pugi::xml_node value = dictValue(dict, name);
    return value ? value : dictValue(dict, alias);
}

bool isWhole(float v) { return std::floor(v) == v; }

// Reads one frame dictionary, or says what is wrong with it.
Result<SpriteFrame> readFrame(pugi::xml_node dict, const std::shared_ptr<const Texture>& texture) {
    if (std::string_view(dict.name()) != "dict") return fail("not a dictionary");
    const auto rect = plist::parseNumbers<4>(dictValue(dict, "frame", "textureRect").child_value());
    if (!rect) return fail("missing or malformed frame rectangle");
    const auto [x, y, w, h] = *rect;
    if (!isWhole(x) || !isWhole(y) || !isWhole(w) || !isWhole(h) || x < 0 || y < 0 || w <= 0 || h <= 0) {
        return fail("frame rectangle must be whole, non-negative texels");
    }
    SpriteFrame frame;
    frame.texture = texture;
    frame.rect = Rect(x, y, w, h);
    frame.rotated = std::string_view(dictValue(dict, "rotated", "textureRotated").name()) == "true";
    // A rotated frame is stored turned, so it occupies h x w texels in the texture.
    const float storedW = frame.rotated ? h : w;
    const float storedH = frame.rotated ? w : h;
    if (x + storedW > static_cast<float>(texture->width()) || y + storedH > static_cast<float>(texture->height())) {
        return fail("frame rectangle lies outside the texture");
    }
    frame.sourceSize = Size(w, h);
    if (pugi::xml_node node = dictValue(dict, "sourceSize", "spriteSourceSize")) {
        const auto size = plist::parseNumbers<2>(node.child_value());
        if (!size || (*size)[0] < 0 || (*size)[1] < 0) return fail("malformed source size");
        frame.sourceSize = Size((*size)[0], (*size)[1]);
    }
    if (pugi::xml_node node = dictValue(dict, "offset", "spriteOffset")) {
        const auto offset = plist::parseNumbers<2>(node.child_value());
        if (!offset) return fail("malformed offset");
        frame.offset = Vec2((*offset)[0], (*offset)[1]);
    }
    return frame;
}

// The texture named by the metadata, looked up beside the atlas first, then by the usual rules.
std::shared_ptr<const Texture> atlasTexture(const Resources& resources, TextureCache& textures,
                                            const std::string& plistFile, const std::string& textureFile) {
    const std::filesystem::path folder = std::filesystem::path(plistFile).parent_path();
    if (!folder.empty()) {
        const std::string beside = (folder / textureFile).generic_string();
        if (resources.fullPath(beside)) return textures.get(beside);
    }
    return textures.get(textureFile);
}

}  // namespace

bool AtlasCache::load(const std::string& plistFile) {
    const auto bytes = resources_.readFile(plistFile);
    if (!bytes) {
        logError(kTag, "atlas not found: " + plistFile);
        return false;
    }
    return loadFromMemory(*bytes, plistFile);
}

bool AtlasCache::loadFromMemory(std::span<const std::uint8_t> plist, const std::string& plistFile) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(plist.data(), plist.size());
    if (!parsed) {
        logError(kTag, plistFile + ": malformed XML: " + parsed.description());
        return false;
    }
    const pugi::xml_node root = doc.child("plist").child("dict");
    const pugi::xml_node frames = dictValue(root, "frames");
    const pugi::xml_node metadata = dictValue(root, "metadata");
    if (std::string_view(frames.name()) != "dict" || std::string_view(metadata.name()) != "dict") {
        logError(kTag, plistFile + ": no frames or metadata dictionary");
        return false;
    }
    const std::string textureFile = dictValue(metadata, "textureFileName", "realTextureFileName").child_value();
    if (textureFile.empty()) {
        logError(kTag, plistFile + ": metadata names no texture file");
        return false;
    }
    const auto texture = atlasTexture(resources_, textures_, plistFile, textureFile);
    if (!texture || texture->width() == 0) {
        logError(kTag, plistFile + ": texture unusable: " + textureFile);
        return false;
    }
    std::size_t loaded = 0;
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        const std::string name = key.child_value();
        Result<SpriteFrame> frame = readFrame(key.next_sibling(), texture);
        if (frame && !name.empty()) {
            frames_.insert_or_assign(name, std::move(*frame));
            ++loaded;
        } else {
            const std::string why = frame ? "no name" : frame.error();
            logWarning(kTag, plistFile + ": frame '" + name + "' skipped: " + why);
        }
    }
    if (loaded == 0) {
        logError(kTag, plistFile + ": no usable frames");
        return false;
    }
    return true;
}

const SpriteFrame* AtlasCache::find(const std::string& frameName) const {
    const auto found = frames_.find(frameName);
    return found == frames_.end() ? nullptr : &found->second;
}

}  // namespace engine

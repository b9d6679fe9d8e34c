#pragma once
// The text of a sprite atlas: an XML property list whose "frames" dictionary names each frame's
// rectangle, offset, rotation and source size, and whose "metadata" names the texture file. Read
// here once, for the atlas cache and for the start-up resource check alike; nothing is logged.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets.h"

namespace pugi {
class xml_document;
}

namespace engine {

class AtlasText {
public:
    // Parses atlas text; failures name the file as `name`.
    static Result<AtlasText> parse(std::span<const std::uint8_t> text, const std::string& name);
    AtlasText(AtlasText&&) noexcept;
    AtlasText& operator=(AtlasText&&) noexcept;
    ~AtlasText();

    // The texture file as the metadata names it.
    const std::string& textureFile() const { return textureFile_; }

    // One frame entry as written: its frame (without a texture), or why it is unusable.
    struct Entry {
        std::string name;
        Result<SpriteFrame> frame;
    };
    // Every frame entry in file order, checked against a texture of `width` x `height` texels.
    std::vector<Entry> frames(int width, int height) const;

private:
    AtlasText(std::unique_ptr<pugi::xml_document> document, std::string textureFile);

    std::unique_ptr<pugi::xml_document> document_;
    std::string textureFile_;
};

// The name the texture of `plistFile` is loaded by: beside the atlas when such a file is there,
// else `textureFile` itself, found by the usual search rules.
std::string atlasTextureName(const Resources& resources, const std::string& plistFile,
                             const std::string& textureFile);

}  // namespace engine

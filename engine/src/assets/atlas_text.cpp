/*
 * Parses a property list into a document that is kept, and reads the frames from it on demand once
 * the texture's size is known. The caller first parses, then resolves and loads the texture, then
 * asks for the frames with its width and height. Structural faults fail the whole parse, while a
 * fault in one frame is returned in that frame's entry and leaves the others usable. Keys are
 * looked up under two spellings, so both ways of naming the fields are read by the same code.
 */
#include "atlas_text.h"

#include <cmath>
#include <filesystem>

#include <pugixml.hpp>

#include "plist_values.h"

namespace engine {

namespace {

// The value element that follows <key>name</key> in a <dict>, or an empty node.
pugi::xml_node dictValue(pugi::xml_node dict, std::string_view name) {
    // Keys and values are siblings in a property list, so the value is whatever element comes
    // right after its key.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (name == key.child_value()) return key.next_sibling();
    }
    // An empty node has an empty name and text, so callers can chain lookups and test only the
    // final result.
    return {};
}

// The first of the given keys that is present.
pugi::xml_node dictValue(pugi::xml_node dict, std::string_view name, std::string_view alias) {
    pugi::xml_node value = dictValue(dict, name);
    return value ? value : dictValue(dict, alias);
}

pugi::xml_node framesOf(const pugi::xml_document& document) {
    return dictValue(document.child("plist").child("dict"), "frames");
}

// False for NaN too, which equals nothing.
bool isWhole(float v) { return std::floor(v) == v; }

// No untrimmed image is larger than the largest image the engine loads, and no trimmed rect
// lies farther from its centre than that.
bool withinImageSide(float v) { return std::fabs(v) <= static_cast<float>(kMaxImageSide); }

Result<Rect> readRect(pugi::xml_node dict) {
    const auto rect = plist::parseNumbers<4>(dictValue(dict, "frame", "textureRect").child_value());
    if (!rect) return fail("missing or malformed frame rectangle");
    const auto [x, y, w, h] = *rect;
    // Only the lower bounds are checked here; readFrame checks the far edges, once it knows
    // whether the frame is turned.
    if (!isWhole(x) || !isWhole(y) || !isWhole(w) || !isWhole(h) || x < 0 || y < 0 || w <= 0 || h <= 0) {
        return fail("frame rectangle must be whole, non-negative texels");
    }
    return Rect(x, y, w, h);
}

// Reads one frame dictionary, or says what is wrong with it.
Result<SpriteFrame> readFrame(pugi::xml_node dict, int textureWidth, int textureHeight) {
    if (std::string_view(dict.name()) != "dict") return fail("not a dictionary");
    const Result<Rect> rect = readRect(dict);
    if (!rect) return fail(rect.error());
    SpriteFrame frame;
    frame.rect = *rect;
    const float w = rect->size.width, h = rect->size.height;
    // A boolean is written as an empty element, so its value is the element's name; a missing key
    // reads as not rotated.
    frame.rotated = std::string_view(dictValue(dict, "rotated", "textureRotated").name()) == "true";
    // A rotated frame is stored turned, so it occupies h x w texels in the texture.
    const float storedW = frame.rotated ? h : w;
    // For example, a rotated 30 x 10 frame at x = 90 takes 10 texels across and just fits a
    // texture 100 wide.
    const float storedH = frame.rotated ? w : h;
    if (rect->origin.x + storedW > static_cast<float>(textureWidth) ||
        rect->origin.y + storedH > static_cast<float>(textureHeight)) {
        return fail("frame rectangle lies outside the texture");
    }
    // Without a source size the frame counts as untrimmed, as large as its rectangle.
    frame.sourceSize = Size(w, h);
    if (pugi::xml_node node = dictValue(dict, "sourceSize", "spriteSourceSize")) {
        const auto size = plist::parseNumbers<2>(node.child_value());
        if (!size || (*size)[0] < 0 || (*size)[1] < 0) return fail("malformed source size");
        if (!withinImageSide((*size)[0]) || !withinImageSide((*size)[1])) return fail("source size out of range");
        frame.sourceSize = Size((*size)[0], (*size)[1]);
    }
    // Unlike the size, an offset may be negative.
    if (pugi::xml_node node = dictValue(dict, "offset", "spriteOffset")) {
        const auto offset = plist::parseNumbers<2>(node.child_value());
        if (!offset) return fail("malformed offset");
        if (!withinImageSide((*offset)[0]) || !withinImageSide((*offset)[1])) return fail("offset out of range");
        frame.offset = Vec2((*offset)[0], (*offset)[1]);
    }
    return frame;
}

}  // namespace

AtlasText::AtlasText(std::unique_ptr<pugi::xml_document> document, std::string textureFile)
    : document_(std::move(document)), textureFile_(std::move(textureFile)) {}
// Defaulted here because the header only declares xml_document, and unique_ptr needs the full type
// to destroy it.
AtlasText::AtlasText(AtlasText&&) noexcept = default;
AtlasText& AtlasText::operator=(AtlasText&&) noexcept = default;
AtlasText::~AtlasText() = default;

Result<AtlasText> AtlasText::parse(std::span<const std::uint8_t> text, const std::string& name) {
    auto document = std::make_unique<pugi::xml_document>();
    // The parser works on its own copy of the text, so the caller's bytes need not outlive this
    // call.
    const pugi::xml_parse_result parsed = document->load_buffer(text.data(), text.size());
    if (!parsed) return fail(name + ": malformed XML: " + parsed.description());
    const pugi::xml_node root = document->child("plist").child("dict");
    const pugi::xml_node metadata = dictValue(root, "metadata");
    // A missing dictionary gives an empty name, so this covers both absent and wrongly typed
    // values.
    if (std::string_view(framesOf(*document).name()) != "dict" || std::string_view(metadata.name()) != "dict") {
        return fail(name + ": no frames or metadata dictionary");
    }
    // Copied into a string before the document that owns the text is moved.
    std::string textureFile = dictValue(metadata, "textureFileName", "realTextureFileName").child_value();
    if (textureFile.empty()) return fail(name + ": metadata names no texture file");
    return AtlasText(std::move(document), std::move(textureFile));
}

std::vector<AtlasText::Entry> AtlasText::frames(int width, int height) const {
    std::vector<Entry> entries;
    const pugi::xml_node frames = framesOf(*document_);
    // Duplicate names are all returned, in file order; choosing between them is left to the
    // caller.
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        std::string name = key.child_value();
        // A nameless entry is reported, not dropped, so the caller can log it.
        Result<SpriteFrame> frame = name.empty() ? Result<SpriteFrame>(fail("no name"))
                                                 : readFrame(key.next_sibling(), width, height);
        entries.push_back({std::move(name), std::move(frame)});
    }
    return entries;
}

std::string atlasTextureName(const Resources& resources, const std::string& plistFile,
                             const std::string& textureFile) {
    const std::filesystem::path folder = std::filesystem::path(plistFile).parent_path();
    if (!folder.empty()) {
        // For "ui/icons.plist" naming "icons.png" this tries "ui/icons.png", then falls back to
        // "icons.png".
        std::string beside = (folder / textureFile).generic_string();
        if (resources.fullPath(beside)) return beside;
    }
    return textureFile;
}

}  // namespace engine

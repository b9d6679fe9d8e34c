// The start-up check over what a game loads: every image decoded, every atlas read whole against
// its texture, every sound file's header looked at. Nothing is logged: the host says the one line
// and stops. The decoded images are kept only when everything is sound. The check is a list of
// steps, so a host that must yield between pieces of work can take them one at a time.
#include <algorithm>
#include <cstring>
#include <utility>

#include "atlas_text.h"
#include "engine/assets.h"
#include "engine/misuse.h"

namespace engine {

namespace {

using Bytes = std::vector<std::uint8_t>;

// An image by the name the game loads it by, made a texture.
struct DecodedImage {
    // The resource name, for an atlas's texture the one atlasTextureName() gave; keepDecoded()
    // uses it as the cache key.
    std::string name;
    std::shared_ptr<const Texture> texture;
};
using Decoded = std::vector<DecodedImage>;

// The shape of most failures here: the path first, then the reason, so one line tells the host
// which file to replace.
Error damaged(const std::filesystem::path& path, const std::string& why) {
    return fail("resource file damaged: " + path.string() + ": " + why);
}

// "/r/sound, /r/res and /r": where a name is looked for, in order.
std::string placesText(const Resources& resources) {
    // The search paths come first and the root last, the same order in which Resources::fullPath()
    // tries them. The root is pushed unconditionally, so places.front() below exists even without
    // search paths.
    std::vector<std::string> places;
    for (const std::string& folder : resources.searchPaths()) places.push_back((resources.root() / folder).string());
    places.push_back(resources.root().string());
    std::string text = places.front();
    // The last place is joined with " and ", the earlier ones with ", ". With three places, i = 1
    // adds ", " and i = 2 adds " and "; with one, the loop does not run.
    for (std::size_t i = 1; i < places.size(); ++i) text += (i + 1 == places.size() ? " and " : ", ") + places[i];
    return text;
}

// A file's bytes together with the path they were found at, which the later checks need for their
// messages.
struct ListedFile {
    std::filesystem::path path;
    Bytes bytes;
};

// Looks the name up before reading, so that a missing file is reported with the places tried;
// readFile() would give only the name.
Result<ListedFile> readListed(const Resources& resources, const std::string& name) {
    const auto path = resources.fullPath(name);
    if (!path) return fail("resource file not found: " + name + " (looked in " + placesText(resources) + ")");
    Result<Bytes> bytes = resources.readFile(name);
    // readFile()'s errors begin with "file ...", so the prefix makes "resource file too large:
    // ..." and matches the other messages.
    if (!bytes) return fail("resource " + bytes.error());
    return ListedFile{*path, std::move(*bytes)};
}

// Appends to `decoded` only on success, and then exactly one entry. checkAtlas() depends on this
// when it takes the last entry as its own texture.
Result<void> checkImage(const Resources& resources, const std::string& name, const ResourceCheck::Decoder& decode,
                        Decoded& decoded) {
    Result<ListedFile> file = readListed(resources, name);
    if (!file) return fail(file.error());
    Result<Texture> texture = decode(file->path, file->bytes);
    if (!texture) return damaged(file->path, texture.error());
    decoded.push_back({name, std::make_shared<const Texture>(std::move(*texture))});
    return {};
}

// The size is compared before the bytes, so a short file simply does not match. "WAVE" at 8, for
// example, needs at least 12 bytes.
bool startsWith(const Bytes& bytes, std::string_view prefix, std::size_t at = 0) {
    return bytes.size() >= at + prefix.size() && std::memcmp(bytes.data() + at, prefix.data(), prefix.size()) == 0;
}

// An ID3 tag or an MPEG audio frame's sync bits, a RIFF WAVE header or an Ogg page.
bool looksLikeSound(const Bytes& b) {
    // The sync is eleven set bits: all of the first byte and the top three of the second. FF FB
    // passes, since FB & E0 is E0; FF 1B does not.
    const bool mpegFrame = b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;
    // Bytes 4 to 7 of a RIFF file hold a size, so they are skipped and the form name is compared
    // at 8.
    return startsWith(b, "ID3") || mpegFrame || (startsWith(b, "RIFF") && startsWith(b, "WAVE", 8)) ||
           startsWith(b, "OggS");
}

// Recognises the format by its first bytes only; the sound is not decoded, so damage further in
// goes unnoticed here.
Result<void> checkSound(const Resources& resources, const std::string& name) {
    Result<ListedFile> file = readListed(resources, name);
    if (!file) return fail(file.error());
    // Tested apart so that an empty file gets its own reason; looksLikeSound() would refuse it
    // too, but as an unknown format.
    if (file->bytes.empty()) return damaged(file->path, "empty");
    if (!looksLikeSound(file->bytes)) return damaged(file->path, "not an MP3, WAV or Ogg sound");
    return {};
}

// Two passes: first every frame the atlas lists must have been read without error, even those the
// game did not ask for; then each wanted name must be among them. An empty `wanted` leaves only
// the first pass.
Result<void> checkFrames(const std::filesystem::path& path, const AtlasText& text, const Texture& texture,
                         const std::vector<std::string>& wanted) {
    const std::vector<AtlasText::Entry> entries = text.frames(texture.width(), texture.height());
    for (const AtlasText::Entry& entry : entries) {
        if (!entry.frame) return damaged(path, "frame '" + entry.name + "': " + entry.frame.error());
    }
    for (const std::string& name : wanted) {
        const bool present = std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.name == name; });
        if (!present) return damaged(path, "no frame '" + name + "'");
    }
    return {};
}

// The order matters: the atlas text names the texture, and the frames can be checked only once
// that texture is decoded and its width and height are known.
Result<void> checkAtlas(const Resources& resources, const ResourceList::Atlas& atlas,
                        const ResourceCheck::Decoder& decode, Decoded& decoded) {
    Result<ListedFile> file = readListed(resources, atlas.file);
    if (!file) return fail(file.error());
    const Result<AtlasText> text = AtlasText::parse(file->bytes, file->path.string());
    // parse() was given the path for its messages, so this does not go through damaged(), which
    // would add the path itself.
    if (!text) return fail("resource file damaged: " + text.error());
    const std::string textureName = atlasTextureName(resources, atlas.file, text->textureFile());
    // The texture goes through the same check as a listed image, so it also joins the images to be
    // kept. On failure the atlas is named as well, because the game's list may not mention the
    // texture.
    if (Result<void> texture = checkImage(resources, textureName, decode, decoded); !texture) {
        return fail(texture.error() + " (the texture of " + file->path.string() + ")");
    }
    // back() is the texture checkImage() has just appended; nothing may be added to `decoded` in
    // between.
    return checkFrames(file->path, *text, *decoded.back().texture, atlas.frames);
}

}  // namespace

// What the steps share. Each step holds a shared pointer to it instead of the ResourceCheck's
// `this`, so the steps do not depend on where that object lives.
struct ResourceCheck::Work {
    Resources resources;
    Decoder decode;
    Decoded decoded;
};

// Only queues the work: images, then atlases, then sounds, one step for each listed file. The
// decoding and reading happen when step() is called.
ResourceCheck::ResourceCheck(const std::filesystem::path& root, const ResourceList& list, Decoder decode,
                             std::shared_ptr<const MemoryFiles> files)
    : work_(std::make_shared<Work>()) {
    // Without a decoder from the host, the engine's own is used; it needs only the bytes and
    // ignores the path.
    work_->decode = decode ? std::move(decode) : [](const std::filesystem::path&, std::span<const std::uint8_t> bytes) {
        return decodeTexture(bytes);
    };
    work_->resources.setRoot(root);
    work_->resources.setFiles(std::move(files));
    // `false` appends, so the list's order is the search order. A folder listed twice keeps its
    // last place: a, b, a becomes b, a.
    for (const std::string& folder : list.searchPaths) work_->resources.addSearchPath(folder, false);
    const std::shared_ptr<Work> work = work_;
    for (const std::string& image : list.images) {
        // The name is captured by value, since `list` may be gone by the time the step runs.
        steps_.emplace_back([work, image] { return checkImage(work->resources, image, work->decode, work->decoded); });
    }
    for (const ResourceList::Atlas& atlas : list.atlases) {
        steps_.emplace_back([work, atlas] { return checkAtlas(work->resources, atlas, work->decode, work->decoded); });
    }
    for (const std::string& sound : list.sounds) {
        steps_.emplace_back([work, sound] { return checkSound(work->resources, sound); });
    }
}

// Runs one step and returns its result. Callers must ask done() first; a call after the end is a
// misuse and also returns a failure.
Result<void> ResourceCheck::step() {
    if (done()) {
        misuse("ResourceCheck::step: the check is over (it passed or failed already)");
        return fail("the resource check is over");
    }
    Result<void> checked = steps_[next_]();
    // A failure jumps to the end, so the remaining steps are skipped: with five steps, a failure
    // at index 1 sets next_ to 5.
    next_ = checked ? next_ + 1 : steps_.size();
    passed_ = passed_ && static_cast<bool>(checked);
    return checked;
}

// Hands the decoded textures to the cache and also returns them, so the caller can hold references
// of its own. If a name was decoded twice, the later texture stays in the cache, while both are in
// the returned list.
std::vector<std::shared_ptr<const Texture>> ResourceCheck::keepDecoded(TextureCache& keep) {
    if (!done() || !passed_) {
        misuse("ResourceCheck::keepDecoded: the check has not passed (yet)");
        return {};
    }
    std::vector<std::shared_ptr<const Texture>> kept;
    for (const DecodedImage& decoded : work_->decoded) {
        keep.put(decoded.name, decoded.texture);
        kept.push_back(decoded.texture);
    }
    return kept;
}

// The whole check in one go for a host that need not yield. It returns the first failure and
// leaves `keep` untouched in that case.
Result<void> checkResources(const std::filesystem::path& root, const ResourceList& list, TextureCache& keep) {
    ResourceCheck check(root, list);
    while (!check.done()) {
        if (Result<void> checked = check.step(); !checked) return checked;
    }
    check.keepDecoded(keep);
    return {};
}

}  // namespace engine

#pragma once
// Resource files: search paths, image decoding, the texture cache and the sprite-atlas cache.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"
#include "engine/result.h"

namespace engine {

// Decoded pixels, RGBA8, top row first, straight alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Images wider or taller than this are refused, so a hostile header cannot ask for gigabytes.
inline constexpr int kMaxImageSide = 8192;

// Decodes a PNG or JPEG, or says why it cannot.
Result<Image> decodeImage(std::span<const std::uint8_t> bytes);

class Texture;

// A stretch of one texel row whose texels are all transparent, all opaque, or all in between;
// drawing copies opaque runs, skips transparent ones and blends only the rest.
struct TexelRun {
    enum class Kind : std::uint8_t { Transparent, Opaque, Translucent };
    int start = 0;
    int end = 0;  // one past the last texel
    Kind kind = Kind::Transparent;
};

// Premultiplied texels that stay where a host decoded them (a page keeps them in a script's buffer)
// until something needs them: `copy` writes them whole, top row first, into a texture's storage;
// `upload` gives them to the GPU texture bound to GL_TEXTURE_2D in the current context, as an RGBA8
// glTexImage2D of the texture's size would, so a GPU draws them without a copy in between.
struct HeldTexels {
    std::function<void(std::span<std::uint32_t>)> copy;
    std::function<void()> upload;
};

// A decoded image ready to be drawn (pixels kept premultiplied for blending).
class Texture {
public:
    explicit Texture(const Image& image);
    // Texels already premultiplied, which `fill` writes whole into the texture's own storage, top
    // row first (the storage is not cleared first: a decoder elsewhere hands over megabytes), and
    // whether they are all opaque when the caller knows (else they are looked at). A size that is
    // not positive gives an empty texture.
    Texture(int width, int height, const std::function<void(std::span<std::uint32_t>)>& fill,
            std::optional<bool> opaque = std::nullopt);
    // Texels held elsewhere, copied in only the first time texels() is asked for. Both functions
    // must be set; a size that is not positive gives an empty texture.
    Texture(int width, int height, HeldTexels held, bool opaque);
    int width() const { return width_; }
    int height() const { return height_; }
    // Premultiplied RGBA8 texels, top row first (held texels are copied in on the first call).
    std::span<const std::uint32_t> texels() const;
    bool isOpaque() const { return opaque_; }
    // For a GPU: whether the texels are held elsewhere, and can go to it by uploadHeld(), so that
    // texels() need not copy them in first.
    bool hasHeldTexels() const { return held_.texels != nullptr; }
    void uploadHeld() const;
    // The runs of row y, left to right, covering the whole row.
    std::span<const TexelRun> rowRuns(int y) const;
    // Expires when this texture goes: a renderer that keeps a copy of the texels elsewhere (a GPU
    // upload) holds this to know when to let its copy go. Copies get a lifetime of their own.
    std::weak_ptr<const void> lifetime() const { return lifetime_.token; }

private:
    struct Lifetime {
        std::shared_ptr<const int> token = std::make_shared<const int>(0);
        Lifetime() = default;
        Lifetime(const Lifetime&) {}
        Lifetime& operator=(const Lifetime&) {
            token = std::make_shared<const int>(0);
            return *this;
        }
    };

    // The runs of every row, found the first time they are asked for: only the software
    // rasterizer reads them, so a texture that only a GPU draws never pays for them. A copy finds
    // its own.
    struct Runs {
        std::unique_ptr<std::once_flag> found = std::make_unique<std::once_flag>();
        std::vector<TexelRun> runs;
        std::vector<std::size_t> rowStarts;  // index of each row's first run; one more entry at the end
        Runs() = default;
        Runs(const Runs&) {}
        Runs& operator=(const Runs&) {
            *this = Runs();
            return *this;
        }
        Runs& operator=(Runs&&) = default;
    };

    // Leaves new texels unset: each constructor writes every one before anything reads it.
    template <class T>
    struct Unset : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = Unset<U>;
        };
        template <class U, class... Args>
        void construct(U* at, Args&&... args) {
            if constexpr (sizeof...(Args) > 0) std::construct_at(at, std::forward<Args>(args)...);
        }
    };

    // Held texels and whether they were copied in; a copy of the texture holds the same texels and
    // copies them in on its own.
    struct Held {
        std::shared_ptr<const HeldTexels> texels;
        std::unique_ptr<std::once_flag> copied = std::make_unique<std::once_flag>();
        Held() = default;
        explicit Held(HeldTexels held) : texels(std::make_shared<const HeldTexels>(std::move(held))) {}
        Held(const Held& other) : texels(other.texels) {}
        Held& operator=(const Held& other) {
            texels = other.texels;
            copied = std::make_unique<std::once_flag>();
            return *this;
        }
        Held(Held&&) = default;
        Held& operator=(Held&&) = default;
    };

    void findRuns() const;

    int width_ = 0;
    int height_ = 0;
    bool opaque_ = true;
    mutable std::vector<std::uint32_t, Unset<std::uint32_t>> texels_;
    Held held_;
    mutable Runs runs_;
    Lifetime lifetime_;
};

// Decodes a PNG or JPEG into a texture (decodeImage, then premultiplied), or says why it cannot.
Result<Texture> decodeTexture(std::span<const std::uint8_t> bytes);

// Files held in memory by their full paths (what a page downloaded), for a Resources to read
// instead of the disk.
class MemoryFiles {
public:
    void add(const std::filesystem::path& path, std::vector<std::uint8_t> bytes);
    // The bytes of the file at `path`, or nullptr when there is none.
    const std::vector<std::uint8_t>* find(const std::filesystem::path& path) const;

private:
    std::unordered_map<std::string, std::vector<std::uint8_t>> files_;  // by lexically normal path
};

// File look-up: a name is tried under each search path in order, then at the resource root.
class Resources {
public:
    // With files in memory, names are looked for among them only, and the disk is never read.
    void setFiles(std::shared_ptr<const MemoryFiles> files) { files_ = std::move(files); }
    void setRoot(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }
    // Folders are relative to the root. Adding in front makes them searched first.
    void addSearchPath(const std::string& folder, bool front = true);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    void clearSearchPaths();

    std::optional<std::filesystem::path> fullPath(const std::string& name) const;
    // Reads a whole file found by name; fails when it is missing, unreadable or over `maxBytes`,
    // saying which (the caller logs it where it matters).
    Result<std::vector<std::uint8_t>> readFile(const std::string& name, std::size_t maxBytes = 64u << 20) const;

private:
    bool isFile(const std::filesystem::path& path) const;

    std::filesystem::path root_ = ".";
    std::vector<std::string> searchPaths_;
    std::shared_ptr<const MemoryFiles> files_;
};

// Textures by file name, loaded once. A missing or corrupt file is logged and yields nullptr.
class TextureCache {
public:
    explicit TextureCache(const Resources& resources) : resources_(resources) {}
    std::shared_ptr<const Texture> get(const std::string& file);
    // Holds `texture` as the one loaded from `file` (a check that has decoded it already).
    void put(const std::string& file, std::shared_ptr<const Texture> texture);
    void clear() { textures_.clear(); }

private:
    const Resources& resources_;
    std::unordered_map<std::string, std::shared_ptr<const Texture>> textures_;
};

// A named rectangle of an atlas texture.
struct SpriteFrame {
    std::shared_ptr<const Texture> texture;
    Rect rect;            // texels in the texture, origin top left; width/height as drawn (unrotated)
    bool rotated = false; // stored turned 90 degrees clockwise
    Vec2 offset;          // centre of the trimmed rect relative to the centre of the source size
    Size sourceSize;      // the untrimmed size: the sprite's content size
};

// Frames loaded from XML property-list atlases (frames dictionary + metadata naming the texture).
class AtlasCache {
public:
    AtlasCache(const Resources& resources, TextureCache& textures)
        : resources_(resources), textures_(textures) {}
    // Loads every frame of the atlas; false (with a log line) when the file or its texture is bad.
    bool load(const std::string& plistFile);
    // Parses atlas text as if read from `plistFile`: its texture is looked up beside that name
    // first, then by the search rules. Frames with bad values are logged and skipped.
    bool loadFromMemory(std::span<const std::uint8_t> plist, const std::string& plistFile);
    const SpriteFrame* find(const std::string& frameName) const;
    std::size_t size() const { return frames_.size(); }
    void clear() { frames_.clear(); }

private:
    const Resources& resources_;
    TextureCache& textures_;
    std::unordered_map<std::string, SpriteFrame> frames_;
};

// What a game loads at start, named as the game names them, so that a host can check the files
// whole before the game or its store is touched.
struct ResourceList {
    std::vector<std::string> searchPaths;  // folders inside the root, searched in this order
    std::vector<std::string> images;       // each must decode
    struct Atlas {
        std::string file;
        std::vector<std::string> frames;  // each must be in the atlas
    };
    std::vector<Atlas> atlases;            // every frame entry usable, the texture decodable
    std::vector<std::string> sounds;       // each an MP3, WAV or Ogg file
};

// Ok when every file of `list` under `root` is there and sound; otherwise one line that names the
// first bad file and says what is wrong with it. Logs nothing. When all is well the decoded
// images go into `keep` under the names the game loads them by, so the check is the game's load
// of them rather than a second decoding.
Result<void> checkResources(const std::filesystem::path& root, const ResourceList& list, TextureCache& keep);

// The same check one piece at a time (an image made a texture, an atlas, a sound), for a
// host that must yield between pieces of work, as a browser page does. The first failed step ends
// the check with the line checkResources would give.
class ResourceCheck {
public:
    // How an image file becomes a texture: decodeTexture on its bytes unless a host hands in texels
    // it had made elsewhere (the page, off its main thread), answering as decodeTexture would.
    using Decoder =
        std::function<Result<Texture>(const std::filesystem::path& file, std::span<const std::uint8_t> bytes)>;

    // The files are read from `files` when given (see Resources::setFiles), else from the disk.
    ResourceCheck(const std::filesystem::path& root, const ResourceList& list, Decoder decode = {},
                  std::shared_ptr<const MemoryFiles> files = {});
    ResourceCheck(const ResourceCheck&) = delete;
    ResourceCheck& operator=(const ResourceCheck&) = delete;
    ResourceCheck(ResourceCheck&&) = default;
    ResourceCheck& operator=(ResourceCheck&&) = default;

    bool done() const { return next_ == steps_.size(); }
    // Runs the next piece; a failure ends the check.
    Result<void> step();
    // Puts the decoded images into `keep` and returns them; only once every step has passed.
    std::vector<std::shared_ptr<const Texture>> keepDecoded(TextureCache& keep);

private:
    struct Work;
    std::shared_ptr<Work> work_;  // what the steps share: the files' places and the decoded images
    std::vector<std::function<Result<void>()>> steps_;
    std::size_t next_ = 0;
    bool passed_ = true;
};

}  // namespace engine

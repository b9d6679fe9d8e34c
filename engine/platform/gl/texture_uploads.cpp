#include "texture_uploads.h"

#include <cstdint>

#include "engine/assets.h"
#include "engine/log.h"

namespace engine::gl {

namespace {

// True when both were handed out by the same texture object (even if it has gone since).
bool sameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

TextureUploads::~TextureUploads() {
    for (auto& [texture, entry] : entries_) gl_.DeleteTextures(1, &entry.gpu.name);
    if (white_.name) gl_.DeleteTextures(1, &white_.name);
}

void TextureUploads::sweep() {
    std::erase_if(entries_, [this](auto& item) {
        if (!item.second.lifetime.expired()) return false;
        gl_.DeleteTextures(1, &item.second.gpu.name);
        return true;
    });
}

GpuTexture TextureUploads::copyOf(const Texture* texture, std::size_t& uploaded) {
    if (!texture) {
        static constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
        if (!white_.name) white_ = upload(1, 1, [this] { texImage(1, 1, &kWhite); }, uploaded);
        return white_;
    }
    auto found = entries_.find(texture);
    // An entry whose texture went is stale, even if a new texture now has the same address.
    if (found != entries_.end() && !sameOwner(found->second.lifetime, texture->lifetime())) {
        gl_.DeleteTextures(1, &found->second.gpu.name);
        entries_.erase(found);
        found = entries_.end();
    }
    if (found == entries_.end()) {
        const int width = texture->width(), height = texture->height();
        const GpuTexture fresh = upload(
            width, height,
            [this, texture, width, height] {
                // Held texels go straight from where they are held, never copied into the texture.
                if (texture->hasHeldTexels()) texture->uploadHeld();
                else texImage(width, height, texture->texels().data());
            },
            uploaded);
        found = entries_.emplace(texture, Entry{fresh, texture->lifetime()}).first;
    }
    return found->second.gpu;
}

// Premultiplied RGBA8 rows, top row first: texel (0, 0) is the texture's first row, which is how
// the vertices address it. Linear filtering and edge clamping suit any size (WebGL 1 included).
GpuTexture TextureUploads::upload(int width, int height, const std::function<void()>& texels, std::size_t& uploaded) {
    if (!maxSide_) gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide_);
    if (width <= 0 || height <= 0 || width > maxSide_ || height > maxSide_) {
        logWarning("gl", "a texture of " + std::to_string(width) + "x" + std::to_string(height) +
                             " is beyond what the GPU holds; its sprites are not drawn");
        return {0, 1, 1};
    }
    GpuTexture gpu{0, width, height};
    gl_.GenTextures(1, &gpu.name);
    gl_.BindTexture(GL_TEXTURE_2D, gpu.name);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    texels();
    uploaded += static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    return gpu;
}

void TextureUploads::texImage(int width, int height, const void* texels) {
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
}

}  // namespace engine::gl

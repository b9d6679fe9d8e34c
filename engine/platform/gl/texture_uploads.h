#pragma once
// The GPU copies of the textures the frames use: each uploaded the first time a frame draws it,
// kept while the texture lives, and released at the next frame after it goes.
#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>

#include "gl_api.h"

namespace engine {
class Texture;
}

namespace engine::gl {

struct GpuTexture {
    GLuint name = 0;
    int width = 1;
    int height = 1;
};

class TextureUploads {
public:
    explicit TextureUploads(const Api& gl) : gl_(gl) {}
    ~TextureUploads();
    TextureUploads(const TextureUploads&) = delete;
    TextureUploads& operator=(const TextureUploads&) = delete;

    // Releases the copies of textures that have gone.
    void sweep();
    // The copy of `texture` (uploaded now when new; `uploaded` grows by its bytes); for nullptr,
    // a white texel for batches of solid quads. Zero name when GL cannot hold it. The caller binds
    // it when it draws.
    GpuTexture copyOf(const Texture* texture, std::size_t& uploaded);

private:
    struct Entry {
        GpuTexture gpu;
        std::weak_ptr<const void> lifetime;
    };
    // A new GPU texture of `width` by `height`, bound, its texels given by `texels`.
    GpuTexture upload(int width, int height, const std::function<void()>& texels, std::size_t& uploaded);
    void texImage(int width, int height, const void* texels);

    const Api& gl_;
    std::unordered_map<const Texture*, Entry> entries_;
    GpuTexture white_;
    GLint maxSide_ = 0;
};

}  // namespace engine::gl

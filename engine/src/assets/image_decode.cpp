// PNG and JPEG decoding through stb_image, with the header checked before any pixel is decoded.
#include <climits>
#include <cstring>
#include <memory>

#include "engine/assets.h"
#include "image_guard.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
// Must come before the include, since the header sets its own limit when none is defined.
#define STBI_MAX_DIMENSIONS 8192
// The third-party header is not -Wextra clean; its warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

static_assert(STBI_MAX_DIMENSIONS == engine::kMaxImageSide, "decoder limit and engine limit differ");

namespace engine {

namespace {

// Pixels come from the decoder's allocator, so they go back through its own free function.
struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

// Gives RGBA pixels, four bytes each, or the reason for failing. The checks run from cheap to
// costly, so that a bad file is refused before memory is taken for its pixels.
Result<Image> decodeImage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return fail("empty image data");
    // The decoder takes the length as an int.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("image data too large");
    // Runs before the decoder sees any of the bytes.
    if (const Result<void> checked = imageguard::check(bytes); !checked) {
        return fail("corrupt image: " + checked.error());
    }
    const auto length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        // The decoder also refuses here a header over its side limit.
        return fail(std::string("not a PNG or JPEG image, or its header is corrupt or too large: ") +
                               stbi_failure_reason());
    }
    if (width <= 0 || height <= 0) return fail("image has no pixels");
    if (width > kMaxImageSide || height > kMaxImageSide) {
        return fail("image too large: " + std::to_string(width) + "x" + std::to_string(height));
    }
    // The final 4 asks for RGBA whatever the file holds; channels still reports the file's own
    // count, so it must not be used to size the buffer.
    std::unique_ptr<stbi_uc, StbFree> pixels(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4));
    if (!pixels) return fail(std::string("corrupt image: ") + stbi_failure_reason());
    // The decode wrote width and height anew, and the copy below relies on them, so the earlier
    // check is not enough.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        return fail("image size changed while decoding");
    }
    Image image;
    image.width = width;
    image.height = height;
    // At the limit this is 8192 x 8192 x 4 = 268,435,456 bytes.
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::memcpy(image.rgba.data(), pixels.get(), image.rgba.size());
    return image;
}

}  // namespace engine

// PNG and JPEG decoding, and a texture made from what decodes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/assets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto image = engine::decodeImage(std::span(data, size));
    if (image) {
        if (image->rgba.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
            __builtin_trap();  // the pixels must match the size the decoder reports
        const engine::Texture texture(*image);
        (void)texture.isOpaque();
    } else if (image.error().empty()) {
        __builtin_trap();  // a refusal must say why
    }
    return 0;
}

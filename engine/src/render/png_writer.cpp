// PNG output through stb_image_write; the same frame always gives the same bytes.
#include <fstream>
#include <string>

#include "engine/log.h"
#include "engine/render.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
// The third-party header is not -Wextra clean; its warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// The context is the string that writePng passes in. Whatever the encoder hands over is appended
// in order, so the result is the same whether it arrives in one call or several.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

bool writePng(const Framebuffer& frame, const std::filesystem::path& file) {
    // The encoder reads width * height * 4 bytes from a bare pointer, so the vector must hold
    // exactly that many pixels. The sides are widened before multiplying to keep the product out
    // of int range trouble.
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height)) {
        logError("png", "nothing to write: the frame is empty");
        return false;
    }
    std::string bytes;
    if (!stbi_write_png_to_func(appendBytes, &bytes, frame.width, frame.height, 4, frame.pixels.data(),
                                frame.width * 4)) {
        logError("png", "cannot encode " + file.string());
        return false;
    }
    // The file is opened only once encoding has succeeded, so a failed encode leaves an existing
    // file as it was.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // A stream that failed to open fails here as well, so one test covers both cases.
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        logError("png", "cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine

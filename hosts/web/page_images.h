#pragma once
// The resources' images as the page's image worker made them textures, for the resource check.
#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/assets.h"
#include "engine/result.h"

namespace gridz::web {

// The worker's texture of `file` (the page keeps its texels by path in Module.gridzImages until
// taken); a file it did not decode (no worker in this browser, the worker failed, or the file is
// damaged) is decoded here, so the answer, and a damaged file's line, are decodeTexture's. For a
// canvas that draws `forGpu`, the worker's texels stay in the page's buffer, from which the GPU
// takes them, and are copied in only if something asks for them; else they are copied in now.
engine::Result<engine::Texture> takeDecodedTexture(const std::filesystem::path& file,
                                                   std::span<const std::uint8_t> bytes, bool forGpu);

}  // namespace gridz::web

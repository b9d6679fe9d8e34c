#pragma once
// Packing named frames into one texture and describing them as an XML property list.
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

struct AtlasFrame {
    std::string name;
    Canvas image;
};

struct PackedFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

struct PackedAtlas {
    Canvas texture{1, 1};
    std::vector<PackedFrame> frames;  // in the order given
};

// Shelf packing: tallest first (ties by name), left to right, 2 px apart, no rotation.
PackedAtlas packAtlas(const std::vector<AtlasFrame>& frames, int width);
std::string atlasPlist(const PackedAtlas& atlas, const std::string& textureFile);

}  // namespace assetgen

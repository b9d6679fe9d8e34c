#pragma once
// Text rendered from a TrueType file into coverage masks, and masks stamped onto canvases.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

// Coverage 0..1 per pixel, top row first.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> cover;
    float baseline = 0;  // y of the text baseline inside the mask
    float at(int x, int y) const;
};

// Ink extent of a mask (pixels with coverage above a small threshold).
Box inkBox(const Mask& mask);

class Font {
public:
    // Loads a TrueType file; nothing (with `error` set) when it is missing or not a font.
    static std::optional<Font> load(const std::filesystem::path& file, std::string* error);
    // Renders ASCII text at a pixel height (ascent to descent), with `pad` empty pixels round it;
    // `stretchX` widens (above 1) or narrows the letters without changing their height.
    Mask render(const std::string& text, float pixelHeight, int pad, float tracking = 0, float stretchX = 1) const;

private:
    struct Data;
    std::shared_ptr<const Data> data_;
};

// Grows a mask by `radius` pixels (soft-edged), for outlines.
Mask dilate(const Mask& mask, float radius);
// Blends `color` over the canvas through the mask, the mask's top-left at (x, y) (fractional
// offsets are resampled bilinearly so text can be centred exactly).
void stamp(Canvas& canvas, const Mask& mask, float x, float y, const Paint& paint);

}  // namespace assetgen

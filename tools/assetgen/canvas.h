#pragma once
// A drawing surface of premultiplied float RGBA, top row first, with antialiased shape filling.
#include <cstdint>
#include <functional>
#include <vector>

#include "color.h"
#include "shapes.h"

namespace assetgen {

// Colour of a fill at a canvas position (pixel units, y down).
using Paint = std::function<Color(float x, float y)>;

Paint solid(Color c);
// Linear gradient from `from` at y0 to `to` at y1 (clamped outside).
Paint verticalGradient(float y0, Color from, float y1, Color to);
// A glow: `c` at `centre`, its alpha falling smoothly to nothing at `radius`, with no edge to see.
Paint radialGlow(Point centre, float radius, Color c);

class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Fills a shape, each edge pixel supersampled 4 by 4, blended over what is there.
    void fill(const Shape& shape, const Paint& paint);
    void fill(const Shape& shape, Color c) { fill(shape, solid(c)); }
    // Blends one straight-alpha colour over a pixel with extra coverage 0..1.
    void blendPixel(int x, int y, Color c, float coverage);
    // Blends another canvas over this one with its top-left corner at (x, y) and an opacity.
    void draw(const Canvas& other, int x, int y, float opacity = 1.0f);
    // Covers every pixel with a colour, ignoring what was there.
    void clear(Color c);
    // Multiplies the alpha of every pixel by a factor (premultiplied, so colour too).
    void fade(float factor);

    Color at(int x, int y) const;  // straight alpha
    // 8-bit straight RGBA, rounded; the form image files are written in.
    std::vector<std::uint8_t> toRgba8() const;

private:
    int width_;
    int height_;
    std::vector<float> px_;  // premultiplied r, g, b, a per pixel
};

}  // namespace assetgen

#pragma once
// Captions and headings drawn into artwork: text centred on a point, with an outline and a shadow.
#include <string>

#include "font.h"

namespace assetgen {

struct TextStyle {
    float pixelHeight = 40;
    Color fill{1, 1, 1, 1};
    Color outline{0, 0, 0, 0.8f};
    float outlineRadius = 2;
    float shadowDrop = 2;  // pixels the shadow sits below the text; 0 for none
    float tracking = 0;    // extra pixels between letters
};

// Draws `text` with its ink box centred on `centre`.
void drawText(Canvas& canvas, const Font& font, const std::string& text, Point centre, const TextStyle& style);

}  // namespace assetgen

#pragma once
// The digit atlas "number.png": cells 31 x 35 for "." "/" "0".."9", with "/" drawn as "+".
#include "canvas.h"
#include "font.h"

namespace assetgen {

Canvas drawDigits(const Font& font);

}  // namespace assetgen

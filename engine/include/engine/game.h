#pragma once
// What a game says about itself. The engine, its backends and the hosts hard-code neither: the
// game's native entry describes it to the stage, and hosts read the game's own statement of it.
#include <string_view>

#include "engine/geometry.h"

namespace engine {

struct GameDescription {
    std::string_view name;  // lower case, for folders and the title of a window that has none
    Size designSize;        // the frame the game is laid out for, in pixels
};

}  // namespace engine

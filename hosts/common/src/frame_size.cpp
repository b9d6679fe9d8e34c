/*
 * Reads a frame size such as "640x480" as two whole numbers split at the first 'x', each from 1 to
 * kMaxFrameSide; a second 'x' fails in the height.
 */
#include "host/frame_size.h"

#include "host/text_numbers.h"

namespace host {

std::optional<FrameSize> parseFrameSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = parseWhole(text.substr(0, x), 1, kMaxFrameSide);
    const auto h = parseWhole(text.substr(x + 1), 1, kMaxFrameSide);
    if (!w || !h) return std::nullopt;
    return FrameSize{static_cast<int>(*w), static_cast<int>(*h)};
}

}  // namespace host

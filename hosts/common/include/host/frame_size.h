#pragma once
// A frame size in pixels, as the hosts' --frame option gives it.
#include <optional>
#include <string_view>

namespace host {

struct FrameSize {
    int width = 0;
    int height = 0;
    bool operator==(const FrameSize&) const = default;
};

// A frame side larger than this is refused rather than allocated.
inline constexpr int kMaxFrameSide = 4096;
// The form parseFrameSize reads, as refusals name it.
inline constexpr const char* kFrameSizeForm = "WxH, each 1 to 4096 pixels";

// "WxH", each side 1 to kMaxFrameSide.
std::optional<FrameSize> parseFrameSize(std::string_view text);

}  // namespace host

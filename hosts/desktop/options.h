#pragma once
// The command line of `gridz`.
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace gridz::desktop {

struct FrameSize {
    int width = 0;
    int height = 0;
    bool operator==(const FrameSize&) const = default;
};

struct WallClock {
    long seconds = 0;
    long microseconds = 0;
    bool operator==(const WallClock&) const = default;
};

struct Options {
    std::optional<std::filesystem::path> dataFolder;
    std::optional<FrameSize> frame;
    std::optional<WallClock> clock;  // pins the start-up clock, for repeatable tests
    bool videoAvailable = true;
    bool softwareRenderer = false;  // --renderer software: skip the GPU renderer
    bool mute = false;
    bool verbose = false;  // debug log lines on the terminal too
    bool help = false;
    bool version = false;
};

// A frame side larger than this is refused rather than allocated.
inline constexpr int kMaxFrameSide = 4096;

// The options, or a one-line message saying what is wrong.
struct ParseError {
    std::string message;
};
std::variant<Options, ParseError> parseOptions(const std::vector<std::string>& arguments);

std::string usage();

}  // namespace gridz::desktop

#pragma once
// The command line of `gridz`.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render.h"
#include "engine/result.h"
#include "host/frame_size.h"
#include "host/program_help.h"
#include "host/wall_clock.h"

namespace gridz::desktop {

struct Options {
    std::optional<std::filesystem::path> dataFolder;
    std::optional<host::FrameSize> frame;
    std::optional<host::WallClockReading> clock;  // pins the start-up clock, for repeatable tests
    bool videoAvailable = true;
    // --renderer gpu|software; not given, the GPU renderer draws where GL runs on a GPU.
    std::optional<engine::RendererChoice> renderer;
    bool mute = false;
    bool verbose = false;  // debug log lines on the terminal too
    bool help = false;
    bool version = false;
};

// The options, or a one-line message saying what is wrong.
engine::Result<Options> parseOptions(const std::vector<std::string>& arguments);

// The help, as --help prints it and the manual page is made (program_help.cpp).
host::ProgramHelp programHelp();
std::string usage();

}  // namespace gridz::desktop

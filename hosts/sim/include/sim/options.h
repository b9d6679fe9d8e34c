#pragma once
// The simulator's command line: how to start the game and where the script comes from.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "engine/settings.h"
#include "host/program_help.h"
#include "host/wall_clock.h"
#include "native_entry.h"

namespace sim {

using host::WallClockReading;

// What a game start needs; the harness takes it as it is.
struct GameOptions {
    std::optional<std::filesystem::path> dataDir;  // none: a fresh temporary folder
    int frameWidth = static_cast<int>(kGame.designSize.width);
    int frameHeight = static_cast<int>(kGame.designSize.height);
    std::optional<WallClockReading> clock;          // none: the real clock
    bool video = false;                             // the host's answer to "hasVideoAd"
    std::vector<engine::SettingsStore::Entry> sets; // written into the store before start-up
};

struct CommandLine {
    GameOptions game;
    std::optional<std::filesystem::path> script;    // none: standard input
    bool help = false;
    bool version = false;
};

// The command line, or a one-line message saying what is wrong with it.
engine::Result<CommandLine> parseCommandLine(const std::vector<std::string_view>& args);
// "KEY=VALUE": an integer entry for a whole number, a boolean one for true or false.
std::optional<engine::SettingsStore::Entry> parseSetEntry(std::string_view text);
// The help, as --help prints it and the manual page is made (program_help.cpp).
host::ProgramHelp programHelp();
std::string usageText();

}  // namespace sim

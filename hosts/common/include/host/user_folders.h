#pragma once
// Where a host keeps what outlives a run, after the XDG base directory convention: the game's data
// (the settings store takes this folder's path) and the host's own configuration.
#include <filesystem>

namespace host {

// $XDG_DATA_HOME/gridz, else ~/.local/share/gridz.
std::filesystem::path defaultDataFolder();
// $XDG_CONFIG_HOME/gridz, else ~/.config/gridz: what a host keeps about itself (not the game).
std::filesystem::path defaultConfigFolder();

}  // namespace host

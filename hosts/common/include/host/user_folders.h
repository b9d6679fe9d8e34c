#pragma once
// Where a host keeps what outlives a run, after the XDG base directory convention: the game's data
// (the settings store takes this folder's path) and the host's own configuration.
#include <filesystem>
#include <string_view>

namespace host {

// $XDG_DATA_HOME/GAME, else ~/.local/share/GAME, for the game's name.
std::filesystem::path defaultDataFolder(std::string_view game);
// $XDG_CONFIG_HOME/GAME, else ~/.config/GAME: what a host keeps about itself (not the game).
std::filesystem::path defaultConfigFolder(std::string_view game);

}  // namespace host

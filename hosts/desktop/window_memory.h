#pragma once
// The window's place between runs: a small owner-only text file in the config folder, apart from
// the game's own store. Bad content is ignored with one log line; the window then opens where
// it fits.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/sdl_backend.h"

namespace gridz::desktop {

// "window.conf" in $XDG_CONFIG_HOME/gridz, else ~/.config/gridz.
std::filesystem::path windowMemoryFile();

// The remembered box; nothing (with one log line when the file is there but unusable) otherwise.
std::optional<engine::sdl::WindowBox> readWindowBox(const std::filesystem::path& file);

// Writes the box (folder 0700, file 0600, replaced whole); false with a log line when it cannot.
bool writeWindowBox(const std::filesystem::path& file, const engine::sdl::WindowBox& box);

}  // namespace gridz::desktop

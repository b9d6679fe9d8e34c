/*
 * Works out a game's data and configuration folders from an absolute XDG variable, or else from
 * the home folder. The paths are only composed, not created.
 */
#include "host/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace host {
namespace {

namespace fs = std::filesystem;

// An empty HOME counts as unset. The user's password entry comes next, and the last resort "."
// makes the result relative to the working directory.
fs::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    return ".";
}

// A relative XDG_*_HOME is invalid and ignored, as the base directory convention says.
fs::path xdgFolder(const char* variable, const fs::path& underHome, std::string_view game) {
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return fs::path(xdg) / game;
    return homeFolder() / underHome / game;
}

}  // namespace

fs::path defaultDataFolder(std::string_view game) { return xdgFolder("XDG_DATA_HOME", ".local/share", game); }

fs::path defaultConfigFolder(std::string_view game) { return xdgFolder("XDG_CONFIG_HOME", ".config", game); }

}  // namespace host

// Where the settings store lives when the host names no folder.
#include "engine/sqlite_backend.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "store_files.h"

namespace engine {
namespace {

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    return ".";
}

// A relative XDG_*_HOME is invalid and ignored, as the base directory convention says.
std::filesystem::path xdgFolder(const char* variable, const std::filesystem::path& underHome, std::string_view game) {
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return std::filesystem::path(xdg) / game;
    return homeFolder() / underHome / game;
}

}  // namespace

std::filesystem::path defaultDataFolder(std::string_view game) { return xdgFolder("XDG_DATA_HOME", ".local/share", game); }

std::filesystem::path defaultConfigFolder(std::string_view game) {
    return xdgFolder("XDG_CONFIG_HOME", ".config", game);
}

Result<void> createDataFolder(const std::filesystem::path& folder) {
    if (Result<void> prepared = store_files::prepareFolder(folder); !prepared) return prepared;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return fail(folder.string() + " is not a folder");
    return {};
}

}  // namespace engine

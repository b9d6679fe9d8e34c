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
std::filesystem::path xdgFolder(const char* variable, const std::filesystem::path& underHome) {
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return std::filesystem::path(xdg) / "gridz";
    return homeFolder() / underHome / "gridz";
}

}  // namespace

std::filesystem::path defaultDataFolder() { return xdgFolder("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path defaultConfigFolder() { return xdgFolder("XDG_CONFIG_HOME", ".config"); }

std::string createDataFolder(const std::filesystem::path& folder) {
    if (std::string error = store_files::prepareFolder(folder); !error.empty()) return error;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return folder.string() + " is not a folder";
    return {};
}

}  // namespace engine

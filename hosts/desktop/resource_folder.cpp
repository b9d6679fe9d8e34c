/*
 * Finds the folder of the game's resources: resourcePlaces collects the candidates from the
 * environment, the build and the running program's path, and findResourceFolder checks them in
 * order, giving a path or a message.
 */
#include "resource_folder.h"

#include <cstdlib>
#include <system_error>

namespace gridz::desktop {

namespace fs = std::filesystem;

namespace {

bool isFolder(const fs::path& path) {
    // With an error code, a path that cannot be examined counts as no folder instead of throwing.
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

}  // namespace

std::variant<fs::path, std::string> findResourceFolder(const ResourcePlaces& places) {
    if (places.fromEnvironment) {
        // A named folder is final: a wrong name is reported, not passed over for another place.
        if (isFolder(*places.fromEnvironment)) return *places.fromEnvironment;
        return "GRIDZ_RESOURCES names no folder: " + places.fromEnvironment->string();
    }
    // An installed program uses the resources installed with it, even where the tree it was
    // built from is still on the disk.
    const fs::path installed = places.executable.parent_path() / ".." / "share" / "gridz" / "Resources";
    // For /usr/bin/gridz this is /usr/share/gridz/Resources.
    if (isFolder(installed)) return installed.lexically_normal();
    if (isFolder(places.sourceTree)) return places.sourceTree;
    return "cannot find the game's Resources folder (looked in " + installed.lexically_normal().string() +
           " and " + places.sourceTree.string() + "; GRIDZ_RESOURCES can name it)";
}

ResourcePlaces resourcePlaces() {
    ResourcePlaces places;
    // An empty variable counts as unset.
    if (const char* env = std::getenv("GRIDZ_RESOURCES"); env && *env) places.fromEnvironment = env;
#ifdef GRIDZ_RESOURCES_DIR
    places.sourceTree = GRIDZ_RESOURCES_DIR;
#endif
    std::error_code error;
    places.executable = fs::read_symlink("/proc/self/exe", error);
    return places;
}

}  // namespace gridz::desktop

/*
 * Picks the game's resources folder from up to three candidates in a fixed order: the environment
 * variable, the folder installed with the executable, then the source tree. resourcePlaces gathers
 * the candidates and findResources tests them with looksLikeResources.
 */
#include "host/resources_folder.h"

#include <cstdlib>
#include <system_error>

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAtlas = "all_image.plist";

}  // namespace

bool looksLikeResources(const fs::path& folder) {
    std::error_code error;
    // An empty folder is refused first, or the atlas would be looked up in the working directory.
    // The error_code overloads make an unreadable path count as false instead of throwing.
    return !folder.empty() && (fs::is_regular_file(folder / kAtlas, error) ||
                               fs::is_regular_file(folder / "res" / kAtlas, error));
}

engine::Result<fs::path> findResources(const ResourcePlaces& places) {
    // A folder named by the variable is final: if it fails the test, the search ends with an error
    // and tries no other place.
    if (places.fromEnvironment) {
        if (looksLikeResources(*places.fromEnvironment)) return *places.fromEnvironment;
        return engine::fail(std::string(kResourcesVariable) + "=" + places.fromEnvironment->string() +
                            " is not a resources folder (no " + kAtlas + " in it or in res/)");
    }
    // An installed program uses the resources installed with it, even where the tree it was
    // built from is still on the disk.
    fs::path installed;
    if (!places.executable.empty()) {
        // With the executable /opt/g/bin/game and "../share/g" this gives /opt/g/share/g.
        installed = (places.executable.parent_path() / places.installed).lexically_normal();
        if (looksLikeResources(installed)) return installed;
    }
    if (looksLikeResources(places.sourceTree)) return places.sourceTree;
    return engine::fail("cannot find the game's Resources folder (looked in " + installed.string() + " and " +
                        places.sourceTree.string() + "; " + kResourcesVariable + " can name it)");
}

ResourcePlaces resourcePlaces() {
    ResourcePlaces places;
    if (const char* env = std::getenv(kResourcesVariable); env && *env) places.fromEnvironment = env;
#ifdef GRIDZ_RESOURCES_DIR
    places.sourceTree = GRIDZ_RESOURCES_DIR;
#endif
#ifdef GRIDZ_INSTALLED_RESOURCES
    places.installed = GRIDZ_INSTALLED_RESOURCES;
#endif
    std::error_code error;
    // If the link cannot be read the path is empty, and findResources then skips the installed
    // folder.
    places.executable = fs::read_symlink("/proc/self/exe", error);
    return places;
}

}  // namespace host

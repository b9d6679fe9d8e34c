/*
 * Finds the resources folder, trying the environment variable first and then the places beside the
 * program and above it. looksLikeResources decides in both cases. A variable that names a wrong
 * folder is an error and does not fall through to the search, so a mistyped path is reported.
 */
#include "sim/resources_folder.h"

#include <cstdlib>
#include <system_error>

namespace sim {
namespace {

constexpr const char* kAtlas = "all_image.plist";
constexpr const char* kInstalled = "share/gridz/Resources";

std::optional<std::filesystem::path> besideProgram() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    // Where this link does not exist, as outside Linux, the search simply finds nothing.
    if (error) return std::nullopt;
    // "Resources" in a source tree, "share/gridz/Resources" in an installed one (PREFIX/bin/..).
    for (auto dir = program.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (looksLikeResources(dir / "Resources")) return dir / "Resources";
        if (looksLikeResources(dir / kInstalled)) return dir / kInstalled;
        // The root is its own parent, so without this the loop would never end.
        if (dir == dir.root_path()) break;
    }
    return std::nullopt;
}

}  // namespace

bool looksLikeResources(const std::filesystem::path& folder) {
    // With an error code, a missing or unreadable path counts as false and throws nothing.
    std::error_code error;
    return std::filesystem::is_regular_file(folder / kAtlas, error) ||
           std::filesystem::is_regular_file(folder / "res" / kAtlas, error);
}

ResourcesLookup findResources() {
    // An empty variable counts as unset.
    if (const char* variable = std::getenv(kResourcesVariable); variable && *variable) {
        const std::filesystem::path folder(variable);
        if (looksLikeResources(folder)) return {folder, {}};
        return {std::nullopt, std::string(kResourcesVariable) + "=" + variable +
                                  " is not a resources folder (no " + kAtlas + " in it or in res/)"};
    }
    if (auto folder = besideProgram()) return {folder, {}};
    return {std::nullopt, std::string("no Resources folder with ") + kAtlas +
                              " found beside or above the program; set " + kResourcesVariable};
}

}  // namespace sim

#pragma once
// Where `gridz` finds the game's Resources folder.
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace gridz::desktop {

struct ResourcePlaces {
    std::optional<std::filesystem::path> fromEnvironment;  // GRIDZ_RESOURCES, when set
    std::filesystem::path sourceTree;                      // the build's own Resources folder
    std::filesystem::path executable;                      // this program's file
};

// The environment's folder when it names one (it must exist: a typo is an error, not a fallback),
// else the installed one (../share/gridz/Resources beside the program), else the source tree's.
// On failure, a one-line message.
std::variant<std::filesystem::path, std::string> findResourceFolder(const ResourcePlaces& places);

// The places for this process.
ResourcePlaces resourcePlaces();

}  // namespace gridz::desktop

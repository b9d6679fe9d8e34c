#pragma once
// Where a host finds the game's Resources folder.
#include <filesystem>
#include <optional>

#include "engine/result.h"

namespace host {

inline constexpr const char* kResourcesVariable = "GRIDZ_RESOURCES";

struct ResourcePlaces {
    std::optional<std::filesystem::path> fromEnvironment;  // GRIDZ_RESOURCES, when set
    std::filesystem::path sourceTree;                      // the build's own Resources folder
    std::filesystem::path executable;                      // this program's file
    // The installed Resources relative to the program's folder; the build's install layout sets it
    // (programs in games/ look in ../share/games/gridz/Resources).
    std::filesystem::path installed = "../share/gridz/Resources";
};

// The environment's folder when it names one (it must hold the game's atlas: a typo is an error,
// not a fallback), else the installed one (`installed` from the program's folder), else the
// source tree's; or a one-line message saying where it looked.
engine::Result<std::filesystem::path> findResources(const ResourcePlaces& places);

// The places for this process.
ResourcePlaces resourcePlaces();

// True when `folder` holds the game's sprite atlas (at its root or under res/).
bool looksLikeResources(const std::filesystem::path& folder);

}  // namespace host

#pragma once
// Where the game's Resources/ folder is: $GRIDZ_RESOURCES, else the nearest "Resources" or
// installed "share/gridz/Resources" folder beside the running program or above it.
#include <filesystem>
#include <optional>
#include <string>

namespace sim {

inline constexpr const char* kResourcesVariable = "GRIDZ_RESOURCES";

struct ResourcesLookup {
    std::optional<std::filesystem::path> folder;
    std::string error;  // why none was found
};

ResourcesLookup findResources();
// True when `folder` holds the game's sprite atlas (at its root or under res/).
bool looksLikeResources(const std::filesystem::path& folder);

}  // namespace sim

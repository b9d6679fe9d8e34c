#pragma once
// A fresh, private temporary folder, removed with everything in it when the owner goes.
#include <filesystem>
#include <string_view>

#include "engine/result.h"

namespace host {

class TempFolder {
public:
    // Named "<prefix>-XXXXXX" in the system's temporary folder; fails when no folder can be made.
    static engine::Result<TempFolder> create(std::string_view prefix = "gridz-sim");
    ~TempFolder();
    TempFolder(TempFolder&& other) noexcept;
    TempFolder& operator=(TempFolder&& other) noexcept;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    explicit TempFolder(std::filesystem::path path) : path_(std::move(path)) {}
    void remove();

    std::filesystem::path path_;  // empty once moved from
};

}  // namespace host

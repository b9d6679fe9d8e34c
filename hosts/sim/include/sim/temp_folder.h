#pragma once
// A fresh, private temporary folder, removed with everything in it when the owner goes.
#include <filesystem>

namespace sim {

class TempFolder {
public:
    TempFolder();  // throws std::runtime_error when no folder can be made
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace sim

#pragma once
// A fresh, private temporary folder, removed with everything in it when the owner goes.
#include <filesystem>
#include <string_view>

namespace host {

class TempFolder {
public:
    // Named "<prefix>-XXXXXX" in the system's temporary folder; throws std::runtime_error when no
    // folder can be made.
    explicit TempFolder(std::string_view prefix = "gridz-sim");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace host

#pragma once
// One running game per data folder: an advisory lock (flock) on the folder itself. The system
// drops the lock when its holder's process ends, however it ends, so a killed game never blocks
// the next start.
#include <filesystem>
#include <string>

namespace engine {

class FolderLock {
public:
    enum class State {
        Held,    // this object holds the folder
        InUse,   // another open store, in this process or another, holds it
        Absent,  // no lock could be taken; `why()` says why
    };

    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    // Whether the lock is held on the folder now at `folder` (not on one since removed or renamed).
    bool holds(const std::filesystem::path& folder) const;
    const std::string& why() const { return why_; }

private:
    int fd_ = -1;
    State state_ = State::Absent;
    std::string why_;
};

}  // namespace engine

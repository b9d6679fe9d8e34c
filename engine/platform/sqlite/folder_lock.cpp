#include "folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    // The folder itself is locked: it needs no file of its own, works in a folder we may only
    // read, and stays the same thing when the store inside it is moved aside and made afresh.
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        why_ = "cannot open the folder " + folder.string() + " to lock it: " + std::strerror(errno);
        return;
    }
    int result = 0;
    while ((result = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result == 0) {
        state_ = State::Held;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::InUse : State::Absent;
    why_ = "cannot lock the folder " + folder.string() + ": " + std::strerror(errno);
    ::close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
}

bool FolderLock::holds(const std::filesystem::path& folder) const {
    struct stat held {}, now {};
    return fd_ >= 0 && ::fstat(fd_, &held) == 0 && ::stat(folder.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
           held.st_ino == now.st_ino;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(other.state_), why_(std::move(other.why_)) {}

}  // namespace engine

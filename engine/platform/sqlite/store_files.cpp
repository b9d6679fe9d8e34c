#include "store_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine::store_files {
namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 3> companions = {"-wal", "-shm", "-journal"};

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.native() + suffix);
}

// What is at `path` itself, a symlink not followed.
fs::file_type typeAt(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type();
}

bool present(const fs::path& path) {
    const fs::file_type type = typeAt(path);
    return type != fs::file_type::not_found && type != fs::file_type::none;
}

std::string describe(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory: return "a folder";
        case fs::file_type::symlink: return "a symlink";
        default: return "not a regular file";
    }
}

bool anyExists(const fs::path& base) {
    if (present(base)) return true;
    for (const char* companion : companions) {
        if (present(withSuffix(base, companion))) return true;
    }
    return false;
}

fs::path freeAsideName(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path candidate = withSuffix(file, ".corrupt-" + std::to_string(n));
        if (!anyExists(candidate)) return candidate;
    }
}

bool renameIfPresent(const fs::path& from, const fs::path& to, std::string& error) {
    if (!present(from)) return true;
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    error = "cannot rename " + from.string() + " to " + to.string() + ": " + ec.message();
    return false;
}

// Empty when `folder` is a folder now, else why not.
std::string makeOwnerOnlyFolder(const fs::path& folder) {
    if (::mkdir(folder.c_str(), 0700) == 0) return {};
    const int error = errno;
    std::error_code ec;
    if (error == EEXIST && fs::is_directory(folder, ec)) return {};
    return std::strerror(error);
}

}  // namespace

std::string prepareFolder(const fs::path& folder) {
    std::error_code ec;
    // Every missing folder, from the topmost down: made one by one so that each is owner-only
    // whatever the umask (the data folder's parents may be a fresh ~/.local/share).
    std::vector<fs::path> missing;
    for (fs::path at = folder; !at.empty() && !fs::is_directory(at, ec); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        const std::string why = makeOwnerOnlyFolder(*it);
        if (why.empty()) continue;
        const std::string where = *it == folder ? "" : " (at " + it->string() + ")";
        return "cannot create the folder " + folder.string() + where + ": " + why;
    }
    return {};
}

std::string createOwnerOnlyFile(const fs::path& file) {
    // Read-only access is enough to create it and to find a read-only one already there; a pipe
    // put in its place must not block the start.
    int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot create " + file.string() + ": " + std::strerror(errno);
    ::close(fd);
    return {};
}

void restrictToOwner(const fs::path& file) {
    ::fchmodat(AT_FDCWD, file.c_str(), 0600, AT_SYMLINK_NOFOLLOW);
    for (const char* companion : companions) {
        ::fchmodat(AT_FDCWD, withSuffix(file, companion).c_str(), 0600, AT_SYMLINK_NOFOLLOW);
    }
}

std::optional<std::string> strayObject(const fs::path& file) {
    if (const fs::file_type type = typeAt(file); present(file) && type != fs::file_type::regular) {
        return "is " + describe(type);
    }
    for (const char* companion : companions) {
        const fs::path path = withSuffix(file, companion);
        if (const fs::file_type type = typeAt(path); present(path) && type != fs::file_type::regular) {
            return std::string("has a ") + companion + " that is " + describe(type);
        }
    }
    return std::nullopt;
}

std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
    fs::path aside = freeAsideName(file);
    // The companions go first: they belong to the damaged file, and a fresh store must never
    // pick up a journal left beside it.
    for (const char* companion : companions) {
        if (!renameIfPresent(withSuffix(file, companion), withSuffix(aside, companion), error)) {
            return std::nullopt;
        }
    }
    if (!renameIfPresent(file, aside, error)) return std::nullopt;
    return aside;
}

}  // namespace engine::store_files

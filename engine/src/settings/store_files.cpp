/*
 * Creates the settings folder and file with owner-only modes, and renames a store together with
 * its companions. Failures come back as text, in the return value or in `error`, except in
 * restrictToOwner, which ignores them. moveAside first finds a name that is free for the whole
 * group, then renames its members one by one.
 */
#include "settings/store_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine::store_files {
namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 3> companions = {"-wal", "-shm", "-journal"};

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.native() + suffix);
}

// symlink_status does not follow links, so a dangling link counts as taken. The companions count
// as well, because a rename would replace a leftover one.
bool anyExists(const fs::path& base) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(base, ec))) return true;
    for (const char* companion : companions) {
        if (fs::exists(fs::symlink_status(withSuffix(base, companion), ec))) return true;
    }
    return false;
}

fs::path freeAsideName(const fs::path& file) {
    for (int n = 1;; ++n) {
        // If only settings.db.corrupt-1-wal is left from an earlier move, 1 is still taken and the
        // result is settings.db.corrupt-2.
        fs::path candidate = withSuffix(file, ".corrupt-" + std::to_string(n));
        if (!anyExists(candidate)) return candidate;
    }
}

// A missing `from` is a success: a store need not have every companion.
bool renameIfPresent(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from, ec))) return true;
    fs::rename(from, to, ec);
    if (!ec) return true;
    error = "cannot rename " + from.string() + " to " + to.string() + ": " + ec.message();
    return false;
}

}  // namespace

std::string prepareFolder(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return {};
    if (folder.has_parent_path() && !fs::is_directory(folder.parent_path(), ec)) {
        fs::create_directories(folder.parent_path(), ec);
        if (ec) return "cannot create the folder " + folder.string() + ": " + ec.message();
    }
    // mkdir sets the mode as it creates, so the folder is not open to others even briefly. EEXIST
    // passes when another process made the folder after the check above.
    if (::mkdir(folder.c_str(), 0700) != 0 && !(errno == EEXIST && fs::is_directory(folder, ec))) {
        return "cannot create the folder " + folder.string() + ": " + std::strerror(errno);
    }
    return {};
}

std::string createOwnerOnlyFile(const fs::path& file) {
    // Without O_TRUNC or O_EXCL an existing file opens with its content kept; the mode applies
    // only to a new file.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot create " + file.string() + ": " + std::strerror(errno);
    ::close(fd);
    return {};
}

void restrictToOwner(const fs::path& file) {
    ::chmod(file.c_str(), 0600);
    for (const char* companion : companions) ::chmod(withSuffix(file, companion).c_str(), 0600);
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
    // The main file goes last, so a failed companion rename leaves it under its own name.
    if (!renameIfPresent(file, aside, error)) return std::nullopt;
    return aside;
}

}  // namespace engine::store_files

/*
 * Works on a database and its companion files as one set, building each name by adding a suffix to
 * the database's path. It keeps no state between calls: each one asks the disk again, so an answer
 * can be out of date by the time the next step acts on it. For that reason the steps that open or
 * make something carry their own guards in the system call's flags or recheck after a failure.
 * Both ways of moving files aside first pick a name whose whole set is free, then rename within
 * the same folder.
 */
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

// Adds to the file name itself, where operator/ would start a new path component: "settings.db"
// and "-wal" give "settings.db-wal". An empty suffix gives the path back unchanged, which copySet
// uses for the database.
fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.native() + suffix);
}

// What is at `path` itself, a symlink not followed.
fs::file_type typeAt(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type();
}

// A dangling symlink counts as present. A lookup that fails for another reason, such as a folder
// that may not be searched, yields none and counts as absent.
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

// A leftover companion alone makes a name taken: with only "settings.db.corrupt-1-wal" on disk,
// freeAsideName answers "settings.db.corrupt-2", so an old journal is neither overwritten nor
// paired with another database.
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

// An absent source is a success, since a set rarely has all its companions. rename replaces an
// existing file at the target, so callers pass a name derived from freeAsideName.
Result<void> renameIfPresent(const fs::path& from, const fs::path& to) {
    if (!present(from)) return {};
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return {};
    return fail("cannot rename " + from.string() + " to " + to.string() + ": " + ec.message());
}

// Succeeds when `folder` is a folder now, else says why not.
Result<void> makeOwnerOnlyFolder(const fs::path& folder) {
    // Trying first and accepting EEXIST afterwards lets a folder made by another process in the
    // meantime count as success.
    if (::mkdir(folder.c_str(), 0700) == 0) return {};
    const int error = errno;
    std::error_code ec;
    if (error == EEXIST && fs::is_directory(folder, ec)) return {};
    return fail(std::strerror(error));
}

bool writeAll(int fd, const char* bytes, size_t size) {
    // write may take only part of the buffer: if 40000 of 65536 bytes go out, the next round sends
    // the remaining 25536. An interrupted call is repeated with nothing advanced.
    while (size > 0) {
        const ssize_t wrote = ::write(fd, bytes, size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        bytes += wrote;
        size -= static_cast<size_t>(wrote);
    }
    return true;
}

// Reads all of `from` (a regular file, never through a symlink) into a new owner-only `to`.
Result<void> copyFile(const fs::path& from, const fs::path& to) {
    // copySet checked the type by path, and the entry may have changed since: O_NOFOLLOW refuses a
    // symlink in the last component, and O_NONBLOCK keeps a pipe from stalling the open.
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return fail("cannot read " + from.string() + ": " + std::strerror(errno));
    // O_EXCL makes an existing target an error, so nothing already there is overwritten.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        // Saved first because close may change errno.
        const int error = errno;
        ::close(in);
        return fail("cannot create " + to.string() + ": " + std::strerror(error));
    }
    std::string failure;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failure = "cannot read " + from.string() + ": " + std::strerror(errno);
        // Zero is the end of the file and leaves failure empty; a negative count has just set it.
        if (got <= 0) break;
        if (!writeAll(out, buffer, static_cast<size_t>(got))) {
            failure = "cannot write " + to.string() + ": " + std::strerror(errno);
            break;
        }
    }
    ::close(in);
    // Some file systems report a failed write only at close, so its result counts too, unless an
    // earlier failure already explains the trouble. A partly written target stays for the caller
    // to remove.
    if (::close(out) != 0 && failure.empty()) failure = "cannot write " + to.string() + ": " + std::strerror(errno);
    if (!failure.empty()) return fail(failure);
    return {};
}

}  // namespace

Result<void> prepareFolder(const fs::path& folder) {
    std::error_code ec;
    // Every missing folder, from the topmost down: made one by one so that each is owner-only
    // whatever the umask (the data folder's parents may be a fresh ~/.local/share).
    std::vector<fs::path> missing;
    // Walks upwards until a folder exists: for "/home/u/.local/share/game" with ".local" missing,
    // the list is game, share, .local, and the reversed loop below makes .local first. A relative
    // path ends when its parent is empty.
    for (fs::path at = folder; !at.empty() && !fs::is_directory(at, ec); at = at.parent_path()) {
        missing.push_back(at);
        // The root is its own parent, so without this the walk would never end there.
        if (at == at.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        const Result<void> made = makeOwnerOnlyFolder(*it);
        if (made) continue;
        const std::string where = *it == folder ? "" : " (at " + it->string() + ")";
        return fail("cannot create the folder " + folder.string() + where + ": " + made.error());
    }
    return {};
}

Result<void> createOwnerOnlyFile(const fs::path& file) {
    // Read-only access is enough to create it and to find a read-only one already there; a pipe
    // put in its place must not block the start.
    int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        // The wording depends on what stands there after the failure: something present could not
        // be opened, something absent could not be made.
        return fail((present(file) ? "cannot read " : "cannot create ") + file.string() + ": " + std::strerror(error));
    }
    ::close(fd);
    return {};
}

// Best effort: a companion that is not there yet has nothing to restrict.
bool restrictOne(const fs::path& path) { return ::fchmodat(AT_FDCWD, path.c_str(), 0600, AT_SYMLINK_NOFOLLOW) == 0; }

void restrictToOwner(const fs::path& file) {
    restrictOne(file);
    for (const char* companion : companions) restrictOne(withSuffix(file, companion));
}

Result<void> regularOrAbsent(const fs::path& file) {
    if (const fs::file_type type = typeAt(file); present(file) && type != fs::file_type::regular) {
        return fail("is " + describe(type));
    }
    return {};
}

std::vector<StrayCompanion> moveStrayCompanions(const fs::path& file) {
    std::vector<StrayCompanion> strays;
    for (const char* companion : companions) {
        const fs::path path = withSuffix(file, companion);
        if (const fs::file_type type = typeAt(path); present(path) && type != fs::file_type::regular) {
            strays.push_back({companion, describe(type), {}, {}});
        }
    }
    if (strays.empty()) return strays;
    // Chosen once, before the first rename. Asking again for each stray would find the number
    // taken by the previous one and spread the set over several numbers.
    const fs::path aside = freeAsideName(file);
    for (StrayCompanion& stray : strays) {
        const fs::path to = withSuffix(aside, stray.suffix);
        if (Result<void> renamed = renameIfPresent(withSuffix(file, stray.suffix), to); renamed) {
            stray.aside = to;
        } else {
            stray.error = renamed.error();
        }
    }
    return strays;
}

bool hasJournal(const fs::path& file) {
    return typeAt(withSuffix(file, "-wal")) == fs::file_type::regular ||
           typeAt(withSuffix(file, "-journal")) == fs::file_type::regular;
}

void removeEmptyJournal(const fs::path& file) {
    const fs::path wal = withSuffix(file, "-wal");
    std::error_code ec;
    // An unreadable size also returns here, so only a log known to hold zero bytes is removed.
    if (typeAt(wal) != fs::file_type::regular || fs::file_size(wal, ec) != 0 || ec) return;
    fs::remove(wal, ec);
    if (typeAt(withSuffix(file, "-shm")) == fs::file_type::regular) fs::remove(withSuffix(file, "-shm"), ec);
}

bool anyPresent(const fs::path& file) { return anyExists(file); }

std::optional<FileIdentity> identityAt(const fs::path& path) {
    struct stat info {};
    // Any failure gives nothing, which compares unequal to every identity, so
    // StoreConnection::atItsPath answers false. An inode number is unique only within its device,
    // hence the pair.
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

Result<void> copySet(const fs::path& file, const fs::path& copy) {
    for (const char* suffix : {"", "-wal", "-journal"}) {
        const fs::path from = withSuffix(file, suffix);
        // Absent files are skipped as well, so a missing database is no error here. The first
        // failed copy ends the loop and leaves earlier copies in place.
        if (typeAt(from) != fs::file_type::regular) continue;
        if (Result<void> copied = copyFile(from, withSuffix(copy, suffix)); !copied) return copied;
    }
    return {};
}

Result<fs::path> moveAside(const fs::path& file) {
    fs::path aside = freeAsideName(file);
    // The companions go first: they belong to the damaged file, and a fresh store must never
    // pick up a journal left beside it.
    for (const char* companion : companions) {
        // A failure stops before the database is touched, so it keeps its path; companions already
        // renamed stay under the new name.
        if (Result<void> renamed = renameIfPresent(withSuffix(file, companion), withSuffix(aside, companion)); !renamed) {
            return fail(renamed.error());
        }
    }
    if (Result<void> renamed = renameIfPresent(file, aside); !renamed) return fail(renamed.error());
    return aside;
}

}  // namespace engine::store_files

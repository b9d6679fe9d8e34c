/*
 * Reads a whole script into memory, from a named file or from standard input, and gives back its
 * text or one line saying why not. A named file is opened first and then checked through its
 * descriptor, so what is checked is what is read. Both sources share the read loop, which keeps
 * its own limit because a pipe has no size to test beforehand and a file may grow meanwhile.
 */
#include "sim/script_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sim {
namespace {

// An owned descriptor: standard input is borrowed, never closed.
struct Input {
    int fd = STDIN_FILENO;
    bool owned = false;
    ~Input() {
        if (owned) ::close(fd);
    }
};

// A pipe is fine (a shell's process substitution names one); a device may never end.
std::string kindProblem(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return "it is a folder";
    if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) return "it is not a regular file";
    return {};
}

std::string tooLarge(std::size_t limit) {
    return "the script is larger than " + std::to_string(limit >> 20) + " MiB";
}

}  // namespace

engine::Result<std::string> readScript(const std::optional<std::filesystem::path>& file, std::size_t limit) {
    const std::string name = file ? "the script " + file->string() : "the script on standard input";
    Input in;
    if (file) {
        in.fd = ::open(file->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (in.fd < 0) return engine::fail("cannot read " + name + ": " + std::strerror(errno));
        in.owned = true;
        struct stat info {};
        const std::string problem = ::fstat(in.fd, &info) != 0 ? std::strerror(errno) : kindProblem(info);
        if (!problem.empty()) return engine::fail("cannot read " + name + ": " + problem);
        if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) > limit) {
            return engine::fail(tooLarge(limit));
        }
    }
    std::string text;
    char buffer[1 << 16];
    // Asks for at most one byte past the limit: with a limit of 10 and 10 bytes held, want is 1,
    // so end of input returns the text, while an eleventh byte ends the loop and fails.
    while (text.size() <= limit) {
        const std::size_t want = std::min(sizeof buffer, limit + 1 - text.size());
        const ssize_t got = ::read(in.fd, buffer, want);
        if (got == 0) return text;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return engine::fail("cannot read " + name + ": " + std::strerror(errno));
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return engine::fail(tooLarge(limit));
}

}  // namespace sim

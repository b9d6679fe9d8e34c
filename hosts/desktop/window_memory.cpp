/*
 * Stores the window's box as "name=value" lines and reads it back on a later run. One table of
 * field names and member pointers drives both the writer and the parser, so the two keep the same
 * format. Reading is all or nothing: one bad line rejects the whole file, and the caller gets no
 * box rather than a half-filled one. Writing builds the full text in memory before it touches the
 * disk.
 */
#include "window_memory.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "engine/sqlite_backend.h"
#include "host/user_folders.h"
#include "native_entry.h"

namespace gridz::desktop {

namespace {

namespace fs = std::filesystem;
using engine::sdl::WindowBox;

constexpr const char* kTag = "window";
// Larger than any screen; a file that says more is not ours to trust.
constexpr int kMaxCoordinate = 1 << 16;
constexpr std::uintmax_t kMaxFileBytes = 4096;

// Ties a name in the file to the box member it fills. The parser uses an entry's index as its bit
// number, so the table can't outgrow the bits of an unsigned.
struct Field {
    const char* name;
    int WindowBox::*value;
};
constexpr std::array<Field, 4> kFields{{{"x", &WindowBox::x},
                                        {"y", &WindowBox::y},
                                        {"width", &WindowBox::width},
                                        {"height", &WindowBox::height}}};

// The whole text must be one number: from_chars skips no spaces and takes no plus sign, so " 5",
// "+5" and "12px" all fail. A number too big for int comes back as an error; 65536 passes, 65537
// does not.
std::optional<int> parseCoordinate(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < -kMaxCoordinate || value > kMaxCoordinate) return std::nullopt;
    return value;
}

// Every field once, as "name=value" lines; blank and "#" lines are skipped.
std::optional<WindowBox> parse(std::istream& in) {
    WindowBox box;
    // Bit k is set once kFields[k] has been read; a second line for that field then rejects the
    // file.
    unsigned seen = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto equals = line.find('=');
        if (equals == std::string::npos) return std::nullopt;
        const std::string_view name = std::string_view(line).substr(0, equals);
        const auto value = parseCoordinate(std::string_view(line).substr(equals + 1));
        bool known = false;
        for (std::size_t k = 0; k < kFields.size(); ++k) {
            if (name != kFields[k].name) continue;
            if (!value || (seen & (1u << k))) return std::nullopt;
            box.*kFields[k].value = *value;
            seen |= 1u << k;
            known = true;
        }
        if (!known) return std::nullopt;
    }
    // Four fields make the full mask (1 << 4) - 1 = 15. Width and height must be positive, while x
    // and y may be zero or negative.
    if (seen != (1u << kFields.size()) - 1 || box.width <= 0 || box.height <= 0) return std::nullopt;
    return box;
}

}  // namespace

fs::path windowMemoryFile() { return host::defaultConfigFolder(kGame.name) / "window.conf"; }

std::optional<WindowBox> readWindowBox(const fs::path& file) {
    std::error_code ec;
    // symlink_status looks at a link itself, so a dangling link counts as present and is refused
    // below with a log line.
    if (!fs::exists(fs::symlink_status(file, ec))) return std::nullopt;  // a first run
    const bool regular = fs::is_regular_file(fs::symlink_status(file, ec));
    // When file_size fails it returns the largest uintmax_t, which exceeds the limit, so an
    // unreadable size is refused too.
    if (!regular || fs::file_size(file, ec) > kMaxFileBytes) {
        engine::logWarning(kTag, "ignoring " + file.string() + ": not a small plain file");
        return std::nullopt;
    }
    std::ifstream in(file);
    auto box = in ? parse(in) : std::nullopt;
    if (!box) engine::logWarning(kTag, "ignoring " + file.string() + ": not a window place this program wrote");
    return box;
}

bool writeWindowBox(const fs::path& file, const WindowBox& box) {
    auto failed = [&](const std::string& why) {
        engine::logWarning(kTag, "cannot remember the window's place in " + file.string() + ": " + why);
        return false;
    };
    if (const auto made = engine::createDataFolder(file.parent_path()); !made) return failed(made.error());
    std::ostringstream text;
    text << "# The gridz window's place on the screen, written at exit.\n";
    for (const Field& field : kFields) text << field.name << '=' << box.*field.value << '\n';
    const std::string bytes = text.str();
    // Written beside it and renamed over it, so a crash never leaves half a file.
    const fs::path temporary = file.string() + ".new";
    ::unlink(temporary.c_str());
    // O_EXCL makes the open fail if the name exists again after the unlink, so the bytes go only
    // into a file created here.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return failed("cannot create " + temporary.string());
    // A short write counts as a failure; it is not resumed.
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // Closed on its own line so the descriptor is released even when the write failed.
    const bool closed = ::close(fd) == 0;
    std::error_code ec;
    if (written && closed) fs::rename(temporary, file, ec);
    if (!written || !closed || ec) {
        ::unlink(temporary.c_str());
        // ec is set only by a failed rename; a failed write or close leaves it empty and gets the
        // fixed text.
        return failed(ec ? ec.message() : "write failed");
    }
    return true;
}

}  // namespace gridz::desktop

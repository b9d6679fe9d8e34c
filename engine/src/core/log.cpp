/*
 * Sends each log message either to an installed sink or, if it reaches the minimum level, to
 * stderr as one line of printable text. The sink and the minimum live in one state behind a mutex,
 * made on first use, when the environment is read for the starting level. Text for stderr passes
 * through printable(), which keeps valid UTF-8 and escapes control characters and broken bytes.
 */
#include "engine/log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace engine {

namespace {

#ifdef NDEBUG
constexpr LogLevel kBuildMinimum = LogLevel::Info;
#else
constexpr LogLevel kBuildMinimum = LogLevel::Debug;
#endif

void writeLine(std::string_view level, std::string_view tag, std::string_view text) {
    // The line is built whole and written by one call, so lines from several threads do not mix in
    // pieces.
    const std::string line = std::string(level) + " " + printable(tag) + ": " + printable(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// The build's default, unless GRIDZ_LOG names a level; a value it does not know is said once.
LogLevel startingMinimum() {
    const char* value = std::getenv(kLogLevelVariable);
    // A variable set to nothing counts as not set.
    if (!value || !*value) return kBuildMinimum;
    if (const auto level = parseLogLevel(value)) return *level;
    // Written directly and not through log(): this runs while state() is still constructing its
    // static, and log() would enter state() again.
    writeLine("WARN", "log", std::string(kLogLevelVariable) + "=" + value +
                                 " is not debug, info, warning or error; ignored");
    return kBuildMinimum;
}

struct LogState {
    std::mutex mutex;
    LogSink sink;
    LogLevel minimum = startingMinimum();
};

LogState& state() {
    // Made at the first call, so static initialisers in other files can log already.
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "DEBUG";
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARN";
        case LogLevel::Error: return "ERROR";
    }
    return "?";
}

// The length of the well-formed UTF-8 sequence of two or more bytes at the start of `text`
// (no overlong form, surrogate or code point past U+10FFFF); 0 when there is none.
std::size_t utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;  // the bounds of the second byte
    // The leads C0 and C1 are left out because they could only begin overlong forms.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // E0 9F BF would be U+07FF, which fits in two bytes, so the second byte starts at A0.
        if (lead == 0xe0) low = 0xa0;
        // ED A0 80 would be U+D800, the first surrogate.
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        // F0 8F BF BF would be U+FFFF, which fits in three bytes.
        if (lead == 0xf0) low = 0x90;
        // F4 90 80 80 would be U+110000, past the last code point.
        if (lead == 0xf4) high = 0x8f;
    }
    // The size is tested before byte(1) is read, so a sequence cut off by the end of the text
    // gives 0.
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    }
    return length;
}

void appendEscaped(std::string& out, std::string_view bytes) {
    constexpr char hex[] = "0123456789abcdef";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += {'\\', 'x', hex[byte >> 4], hex[byte & 0xf]};
    }
}

}  // namespace

// A newline comes out as the four characters \x0a, so a message stays on one line.
std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7f) {
            out += text[i++];
            continue;
        }
        const std::size_t length = byte < 0x80 ? 0 : utf8SequenceLength(text.substr(i));
        // U+0080..U+009F, the C1 controls, are the two-byte sequences C2 80..C2 9F.
        const bool c1 = length == 2 && byte == 0xc2 && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
        if (length == 0 || c1) {
            // A broken byte is escaped alone and reading resumes at the next one, so valid text
            // after it survives.
            appendEscaped(out, text.substr(i, c1 ? 2 : 1));
            i += c1 ? 2 : 1;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

void log(LogLevel level, std::string_view tag, std::string_view text) {
    LogSink sink;
    LogLevel minimum;
    {
        // Copied out so that a sink may itself log without deadlocking.
        LogState& s = state();
        std::lock_guard lock(s.mutex);
        sink = s.sink;
        minimum = s.minimum;
    }
    if (sink) {
        // The sink gets messages of every level, with their text unescaped; the minimum applies
        // only to stderr.
        sink(level, tag, text);
        return;
    }
    if (level < minimum) return;
    writeLine(levelName(level), tag, text);
}

// An empty sink brings stderr back. A log() call that has already copied the old sink may still
// run it after this returns.
void setLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

void setLogMinimum(LogLevel minimum) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.minimum = minimum;
}

LogLevel logMinimum() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.minimum;
}

std::optional<LogLevel> parseLogLevel(std::string_view name) {
    std::string lower(name);
    // Taken as unsigned char because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "debug") return LogLevel::Debug;
    if (lower == "info") return LogLevel::Info;
    if (lower == "warning" || lower == "warn") return LogLevel::Warning;
    if (lower == "error") return LogLevel::Error;
    return std::nullopt;
}

}  // namespace engine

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
    // Bytes are written as they are, so UTF-8 texts reach the terminal unchanged.
    std::string line = std::string(level) + " " + std::string(tag) + ": " + std::string(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// The build's default, unless GRIDZ_LOG names a level; a value it does not know is said once.
LogLevel startingMinimum() {
    const char* value = std::getenv(kLogLevelVariable);
    if (!value || !*value) return kBuildMinimum;
    if (const auto level = parseLogLevel(value)) return *level;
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

}  // namespace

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
        sink(level, tag, text);
        return;
    }
    if (level < minimum) return;
    writeLine(levelName(level), tag, text);
}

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
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "debug") return LogLevel::Debug;
    if (lower == "info") return LogLevel::Info;
    if (lower == "warning" || lower == "warn") return LogLevel::Warning;
    if (lower == "error") return LogLevel::Error;
    return std::nullopt;
}

}  // namespace engine

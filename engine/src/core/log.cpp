#include "engine/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
    LogLevel minimum = LogLevel::Debug;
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
    // Bytes are written as they are, so UTF-8 texts reach the terminal unchanged.
    std::string line = std::string(levelName(level)) + " " + std::string(tag) + ": " +
                       std::string(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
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

}  // namespace engine

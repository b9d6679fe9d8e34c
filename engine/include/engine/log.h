#pragma once
// The one logging function of the engine and the game. Texts pass through unchanged.
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

void log(LogLevel level, std::string_view tag, std::string_view text);

inline void logDebug(std::string_view tag, std::string_view text) { log(LogLevel::Debug, tag, text); }
inline void logInfo(std::string_view tag, std::string_view text) { log(LogLevel::Info, tag, text); }
inline void logWarning(std::string_view tag, std::string_view text) { log(LogLevel::Warning, tag, text); }
inline void logError(std::string_view tag, std::string_view text) { log(LogLevel::Error, tag, text); }

// Where lines go. The default writes "LEVEL tag: text" to stderr for levels at or above the minimum.
// A sink set here receives every line, whatever the minimum. An empty function restores the default.
using LogSink = std::function<void(LogLevel, std::string_view tag, std::string_view text)>;
void setLogSink(LogSink sink);

// The minimum starts at info in release builds (NDEBUG) and at debug otherwise; the environment
// variable GRIDZ_LOG (debug, info, warning or error) overrides that default.
inline constexpr const char* kLogLevelVariable = "GRIDZ_LOG";
void setLogMinimum(LogLevel minimum);
LogLevel logMinimum();
// "debug", "info", "warning" (or "warn") and "error", in any case; nothing for anything else.
std::optional<LogLevel> parseLogLevel(std::string_view name);

}  // namespace engine

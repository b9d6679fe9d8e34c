#pragma once
// The one logging function of the engine and the game, and the one way every line the engine
// and the hosts write shows its text (printable).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Writes "LEVEL tag: text" with tag and text through printable(); the game's own texts (UTF-8,
// no control characters) pass unchanged.
void log(LogLevel level, std::string_view tag, std::string_view text);

// `text` as a line on the terminal shows it: control characters (C0, DEL, and C1 in UTF-8) and
// bytes that are not part of well-formed UTF-8 become \xHH, so text from outside (a path, a
// script) cannot drive the terminal or split the line; everything else passes unchanged.
std::string printable(std::string_view text);

inline void logDebug(std::string_view tag, std::string_view text) { log(LogLevel::Debug, tag, text); }
inline void logInfo(std::string_view tag, std::string_view text) { log(LogLevel::Info, tag, text); }
inline void logWarning(std::string_view tag, std::string_view text) { log(LogLevel::Warning, tag, text); }
inline void logError(std::string_view tag, std::string_view text) { log(LogLevel::Error, tag, text); }

// Where lines go. The default writes the line to stderr for levels at or above the minimum.
// A sink set here receives every line, whatever the minimum, its texts as logged (not escaped).
// An empty function restores the default.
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

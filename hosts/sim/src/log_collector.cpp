/*
 * Takes over the engine's log for as long as the collector lives. Warnings and errors go straight
 * to standard error in printable form; other levels are kept, text only, until takeLines empties
 * the list.
 */
#include "sim/log_collector.h"

#include <iostream>
#include <utility>

#include "engine/log.h"

namespace sim {

LogCollector::LogCollector() {
    engine::setLogSink([this](engine::LogLevel level, std::string_view tag, std::string_view text) {
        if (level == engine::LogLevel::Warning || level == engine::LogLevel::Error) {
            std::cerr << (level == engine::LogLevel::Error ? "ERROR " : "WARNING ") << engine::printable(tag)
                      << ": " << engine::printable(text) << '\n';
            return;
        }
        std::lock_guard lock(mutex_);
        lines_.emplace_back(text);
    });
}

// The sink captures `this`, so it is removed before the members it uses are destroyed.
LogCollector::~LogCollector() { engine::setLogSink({}); }

std::vector<std::string> LogCollector::takeLines() {
    std::lock_guard lock(mutex_);
    return std::exchange(lines_, {});
}

}  // namespace sim

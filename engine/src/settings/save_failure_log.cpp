/*
 * Keeps one flag between saves so that only a change between working and failing logs a line.
 */
#include "settings/save_failure_log.h"

#include "engine/log.h"

namespace engine {

void SaveFailureLog::failed(std::string_view warning) {
    if (!failing_) logWarning("settings", warning);
    failing_ = true;
}

void SaveFailureLog::succeeded() {
    if (failing_) logInfo("settings", recovered_);
    failing_ = false;
}

}  // namespace engine

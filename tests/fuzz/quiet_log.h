#pragma once
// The loaders log every refusal; a fuzzer feeding millions of bad inputs keeps them out of its output.
#include "engine/log.h"

namespace fuzz {

inline void silenceLog() {
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
}

}  // namespace fuzz

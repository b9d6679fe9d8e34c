#include "engine/misuse.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "engine/log.h"

// Debug builds, and builds with a sanitizer (which may define NDEBUG), stop on misuse.
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define GRIDZ_MISUSE_STOPS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define GRIDZ_MISUSE_STOPS 1
#endif
#endif
#ifndef GRIDZ_MISUSE_STOPS
#define GRIDZ_MISUSE_STOPS 0
#endif

namespace engine {

namespace {

struct MisuseState {
    std::mutex mutex;
    MisuseHandler handler;
};

MisuseState& state() {
    static MisuseState s;
    return s;
}

}  // namespace

bool misuseStops() { return GRIDZ_MISUSE_STOPS != 0; }

void misuse(std::string_view what) {
    logError("engine", what);
    MisuseHandler handler;
    {
        MisuseState& s = state();
        std::lock_guard lock(s.mutex);
        handler = s.handler;
    }
    if (handler) {
        handler(what);
        return;
    }
    if (!misuseStops()) return;
    // Said on stderr as well, in case a log sink keeps the line from the terminal.
    const std::string line = "stopping on engine misuse (a Debug or sanitizer build): " + printable(what) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::abort();
}

MisuseHandler setMisuseHandler(MisuseHandler handler) {
    MisuseState& s = state();
    std::lock_guard lock(s.mutex);
    std::swap(s.handler, handler);
    return handler;
}

}  // namespace engine

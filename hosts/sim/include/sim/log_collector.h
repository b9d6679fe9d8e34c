#pragma once
// Receives the engine's log while it lives: debug and info lines are kept for `state`, warnings
// and errors are also written to stderr.
#include <mutex>
#include <string>
#include <vector>

namespace sim {

class LogCollector {
public:
    LogCollector();
    ~LogCollector();
    LogCollector(const LogCollector&) = delete;
    LogCollector& operator=(const LogCollector&) = delete;

    // The texts of the lines kept since the last take, in order.
    std::vector<std::string> takeLines();

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace sim

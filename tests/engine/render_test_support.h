#pragma once
// Shared by the asset and render tests: the fixture folder, file bytes and captured log lines.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/log.h"

namespace enginetest {

inline std::filesystem::path dataDir() { return std::filesystem::path(GRIDZ_SOURCE_DIR) / "tests/engine/data"; }

inline std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Collects every log line while alive.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](engine::LogLevel, std::string_view tag, std::string_view text) {
            lines.push_back(std::string(tag) + ": " + std::string(text));
        });
    }
    ~LogCapture() { engine::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::size_t count(std::string_view fragment) const {
        std::size_t n = 0;
        for (const auto& line : lines) n += line.find(fragment) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
};

}  // namespace enginetest

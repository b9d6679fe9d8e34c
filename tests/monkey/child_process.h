#pragma once
// A child process whose standard output the parent reads line by line, and kills at will.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace monkey {

class ChildProcess {
public:
    // Starts `program` with `args`; its standard error goes to `errorFile`. Throws on failure.
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const std::filesystem::path& errorFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next whole line of output, or nothing at the end of the output.
    std::optional<std::string> readLine();
    void kill();
    // Waits for the end; the raw wait status.
    int wait();

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffer_;
    bool ended_ = false;
};

}  // namespace monkey

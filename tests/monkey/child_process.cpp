/*
 * Starts a program with its standard output on a pipe and hands that output to the parent as whole
 * lines. The constructor spawns the child, readLine fills a buffer from the pipe until it holds a
 * newline, and kill and wait end the child and collect its status. Output already in the pipe
 * outlives the child, so a caller can go on reading after the kill.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace monkey {

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                           const std::filesystem::path& errorFile) {
    int pipeEnds[2];
    // Close-on-exec keeps both ends out of the new program; the copy that dup2 puts on its
    // standard output does not inherit the flag.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    // These point into argv's strings, so argv must not change from here to the spawn.
    for (auto& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    const int status = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, pointers.data(), environ);
    // The parent's write end has to be closed too, or read would never report the end of the
    // output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    output_ = pipeEnds[0];
    // posix_spawn returns its error instead of setting errno. The destructor does not run after a
    // throw from here, so the pipe is closed by hand.
    if (status != 0) {
        ::close(output_);
        throw std::runtime_error("cannot start " + program.string());
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        kill();
        wait();
    }
    if (output_ >= 0) ::close(output_);
}

std::optional<std::string> ChildProcess::readLine() {
    for (;;) {
        const auto newline = buffer_.find('\n');
        if (newline != std::string::npos) {
            std::string line = buffer_.substr(0, newline);
            buffer_.erase(0, newline + 1);
            return line;
        }
        if (ended_) return std::nullopt;  // a last line without its newline was cut short
        char chunk[65536];
        const ssize_t got = ::read(output_, chunk, sizeof chunk);
        if (got <= 0) ended_ = true;
        else buffer_.append(chunk, static_cast<std::size_t>(got));
    }
}

void ChildProcess::kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
}

int ChildProcess::wait() {
    int status = 0;
    // Once the child is collected its pid may be reused, so -1 turns later calls of kill and wait
    // into no-ops.
    if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) pid_ = -1;
    return status;
}

}  // namespace monkey

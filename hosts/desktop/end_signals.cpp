#include "end_signals.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>

namespace gridz::desktop {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

sigset_t endSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kEndSignals) sigaddset(&set, signal);
    return set;
}

// The end signals this process takes: one it was started with ignored stays ignored (nohup, a
// shell's background job), since a blocked signal would be kept for the reader even so.
sigset_t takenSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kEndSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        sigaddset(&set, signal);
    }
    return set;
}

// pthread_atfork takes plain functions: the parent's pid before a fork, for the child to check.
pid_t& forkingParent() {
    static pid_t parent = 0;
    return parent;
}

void beforeFork() { forkingParent() = getpid(); }

// A forked child takes the signals as any process does and dies with this one, even if this one
// ended before the child could ask for that.
void inChild() {
    const sigset_t set = endSignalSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != forkingParent()) _exit(1);
}

[[noreturn]] void endNow(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(signal);
    _exit(128 + signal);  // only if the default action did not end it
}

}  // namespace

EndSignals::EndSignals() {
    static std::once_flag forkHooks;
    std::call_once(forkHooks, [] { pthread_atfork(beforeFork, nullptr, inChild); });
    const sigset_t set = takenSignalSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    signals_ = signalfd(-1, &set, SFD_CLOEXEC);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (signals_ < 0 || wake_ < 0) {
        // Without the reader the signals keep their default action: unblocked again.
        std::perror("gridz: cannot watch for signals");
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        return;
    }
    reader_ = std::thread([this] { read(); });
}

EndSignals::~EndSignals() {
    if (reader_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wakeReader();
        reader_.join();
    }
    for (const int fd : {signals_, wake_}) {
        if (fd >= 0) close(fd);
    }
}

void EndSignals::closeWith(std::function<void()> close) {
    std::lock_guard lock(mutex_);
    close_ = std::move(close);
}

bool EndSignals::closing() {
    std::lock_guard lock(mutex_);
    return closing_;
}

void EndSignals::endAfter(std::chrono::milliseconds after, int status) {
    {
        std::lock_guard lock(mutex_);
        deadline_ = Deadline{std::chrono::steady_clock::now() + after, status};
    }
    wakeReader();
}

void EndSignals::wakeReader() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wake_, &one, sizeof one);
}

void EndSignals::read() {
    for (;;) {
        pollfd fds[2] = {{signals_, POLLIN, 0}, {wake_, POLLIN, 0}};
        const int ready = poll(fds, 2, waitMilliseconds());
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
            std::perror("gridz: cannot wait for signals");
            return;
        }
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        if ((fds[1].revents & POLLIN) != 0) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t got = ::read(wake_, &count, sizeof count);
        }
        signalfd_siginfo info{};
        if ((fds[0].revents & POLLIN) != 0 && ::read(signals_, &info, sizeof info) == sizeof info) {
            onSignal(static_cast<int>(info.ssi_signo));
        }
    }
}

// Until the deadline, ending the process when it has passed; -1 (for good) without one.
int EndSignals::waitMilliseconds() {
    std::lock_guard lock(mutex_);
    if (!deadline_) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_->at - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
        std::fflush(stderr);
        _exit(deadline_->status);
    }
    return static_cast<int>(left.count());
}

void EndSignals::onSignal(int signal) {
    std::function<void()> close;
    {
        std::lock_guard lock(mutex_);
        if (!close_ || closing_) endNow(signal);
        closing_ = true;
        close = close_;
    }
    close();
}

}  // namespace gridz::desktop

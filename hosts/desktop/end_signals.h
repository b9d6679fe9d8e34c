#pragma once
// SIGTERM, SIGINT and SIGHUP (a session ending, Ctrl+C, a closed terminal) end the game the way
// closing its window does. The three are blocked in every thread and read by a thread of their
// own, so no handler ever runs inside SDL, SQLite or the game. One the process was started with
// ignored (nohup, a script's background job) stays ignored.
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace gridz::desktop {

class EndSignals {
public:
    // Blocks the three signals in the calling thread and so in every thread started after it:
    // make it before anything starts a thread. Child processes (SDL's message window) get them
    // unblocked and are ended with this process.
    EndSignals();
    // Stops the reader; the signals stay blocked, so one that comes now waits for the exit.
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // Thread-safe. The first signal from now on calls `close` on the reader's thread; a second
    // one, or one while no close is set (empty), ends the process at once by the signal's own
    // default action.
    void closeWith(std::function<void()> close);
    // Thread-safe. Whether a signal has asked for the close.
    bool closing();
    // Thread-safe. Ends the process with `status` once `after` has passed.
    void endAfter(std::chrono::milliseconds after, int status);

private:
    struct Deadline {
        std::chrono::steady_clock::time_point at;
        int status = 0;
    };
    void read();
    void wakeReader();
    int waitMilliseconds();
    void onSignal(int signal);

    int signals_ = -1;  // signalfd for the three
    int wake_ = -1;     // eventfd: the state changed, or stop
    std::mutex mutex_;
    std::function<void()> close_;
    bool closing_ = false;
    bool stopping_ = false;
    std::optional<Deadline> deadline_;
    std::thread reader_;
};

}  // namespace gridz::desktop

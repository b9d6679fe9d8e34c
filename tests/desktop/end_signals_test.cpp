#include <gtest/gtest.h>

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "end_signals.h"

namespace gridz::desktop {
namespace {

using namespace std::chrono_literals;

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr auto kBound = 20s;  // generous, for a slow machine under the sanitizers

// Each case runs in a child of its own (death tests re-run the program), whose only threads are
// the test's and the reader: a signal sent to the process can only go to the reader.
class EndSignalsTest : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Waits, bounded, until `done`; whether it came.
bool waitFor(const std::atomic<bool>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    while (!done && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    return done;
}

// The signals taken for a game whose close only says that it was asked for.
struct ClosingGame {
    EndSignals signals;
    std::atomic<bool> asked = false;
    ClosingGame() {
        signals.closeWith([this] { asked = true; });
    }
};

TEST_F(EndSignalsTest, TheFirstSignalAsksTheGameToClose) {
    for (const int signal : kEndSignals) {
        SCOPED_TRACE(strsignal(signal));
        EXPECT_EXIT(
            {
                ClosingGame game;
                if (game.signals.closing()) _exit(4);
                kill(getpid(), signal);
                _exit(waitFor(game.asked) && game.signals.closing() ? 0 : 3);
            },
            testing::ExitedWithCode(0), "");
    }
}

TEST_F(EndSignalsTest, ASecondSignalDuringTheCloseEndsAtOnce) {
    for (const int signal : kEndSignals) {
        SCOPED_TRACE(strsignal(signal));
        EXPECT_EXIT(
            {
                ClosingGame game;
                kill(getpid(), SIGTERM);
                if (!waitFor(game.asked)) _exit(4);
                kill(getpid(), signal);
                std::this_thread::sleep_for(kBound);
                _exit(3);
            },
            testing::KilledBySignal(signal), "");
    }
}

// nohup starts a program with SIGHUP ignored, a script's background job with SIGINT ignored:
// that stays so; the others still close the game.
[[noreturn]] void startIgnoring(int ignored) {
    std::signal(ignored, SIG_IGN);
    ClosingGame game;
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    if (sigismember(&mask, ignored) == 1 || std::signal(ignored, SIG_IGN) != SIG_IGN) _exit(5);
    kill(getpid(), ignored);
    kill(getpid(), ignored == SIGTERM ? SIGINT : SIGTERM);
    _exit(waitFor(game.asked) ? 0 : 3);
}

TEST_F(EndSignalsTest, ASignalStartedIgnoredStaysIgnored) {
    for (const int signal : kEndSignals) {
        SCOPED_TRACE(strsignal(signal));
        EXPECT_EXIT(startIgnoring(signal), testing::ExitedWithCode(0), "");
    }
}

TEST_F(EndSignalsTest, WithNothingToCloseASignalEndsAtOnce) {
    for (const int signal : kEndSignals) {
        SCOPED_TRACE(strsignal(signal));
        EXPECT_EXIT(
            {
                EndSignals signals;
                signals.closeWith([] { _exit(4); });
                signals.closeWith({});
                kill(getpid(), signal);
                std::this_thread::sleep_for(kBound);
                _exit(3);
            },
            testing::KilledBySignal(signal), "");
    }
}

TEST_F(EndSignalsTest, ADeadlineEndsTheProcessWithItsStatus) {
    EXPECT_EXIT(
        {
            EndSignals signals;
            signals.endAfter(50ms, 2);
            std::this_thread::sleep_for(kBound);
            _exit(3);
        },
        testing::ExitedWithCode(2), "");
}

// A game that forks its message window's child and ends while the child waits for an answer;
// ends with 0 once the child is gone too (its end closes the pipe's last write end), having
// taken the signals again (otherwise it says so through the pipe).
[[noreturn]] void endWhileAChildWaits() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) _exit(5);
    if (fork() == 0) {  // the game
        EndSignals signals;
        if (fork() == 0) {  // its message window
            sigset_t mask;
            pthread_sigmask(SIG_SETMASK, nullptr, &mask);
            if (sigismember(&mask, SIGTERM) == 1) {
                [[maybe_unused]] const ssize_t said = write(pipeEnds[1], "b", 1);
            }
            for (;;) pause();
        }
        _exit(0);  // a signal or the deadline ended the game
    }
    close(pipeEnds[1]);
    pollfd end{pipeEnds[0], POLLIN, 0};
    if (poll(&end, 1, static_cast<int>(std::chrono::milliseconds(kBound).count())) != 1) _exit(6);
    char byte = 0;
    _exit(read(pipeEnds[0], &byte, 1) == 0 ? 0 : 7);
}

// SDL shows its message window from a child process: the child takes the signals again and
// does not outlive the process that showed it.
TEST_F(EndSignalsTest, AForkedChildTakesSignalsAndEndsWithItsParent) {
    EXPECT_EXIT(endWhileAChildWaits(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace gridz::desktop

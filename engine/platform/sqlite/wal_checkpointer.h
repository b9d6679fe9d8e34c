#pragma once
// Moves a WAL connection's checkpoints (copying the journal into the database and syncing it,
// about 10-15 ms) off the committing thread: when a commit leaves the journal at `pages` pages
// or more, a worker thread with its own connection runs a passive checkpoint. Commits never wait
// for it; the journal restarts from its beginning at the first commit after a full checkpoint.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "sqlite_db.h"

namespace engine {

class WalCheckpointer {
public:
    static constexpr int kDefaultPages = 1000;  // SQLite's own automatic threshold

    // Takes over the automatic checkpoints of `db`, whose main database must be a file in WAL
    // mode. When the worker cannot open its connection, `db` keeps checkpointing on its own.
    explicit WalCheckpointer(sqlite3* db, int pages = kDefaultPages);
    // Lets a running checkpoint finish, stops the worker and gives `db` back its automatic ones.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    bool running() const { return worker_.joinable(); }
    // Waits until no checkpoint is asked for or running (for tests and shutdown).
    void waitIdle();
    int checkpointsRun();

private:
    static int onCommit(void* self, sqlite3* db, const char* name, int pages);
    void work(std::stop_token stop);

    sqlite3* db_;
    int pages_;
    sqlite::Database own_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    bool asked_ = false;
    bool busy_ = false;
    int done_ = 0;
    std::jthread worker_;  // last, so that it stops before the rest goes
};

}  // namespace engine

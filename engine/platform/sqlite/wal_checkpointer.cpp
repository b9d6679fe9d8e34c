#include "wal_checkpointer.h"

#include "engine/log.h"

namespace engine {

WalCheckpointer::WalCheckpointer(sqlite3* db, int pages) : db_(db), pages_(pages) {
    const char* file = sqlite3_db_filename(db, "main");
    if (!file || !*file) return;
    sqlite::Status status = sqlite::open(file, SQLITE_OPEN_READWRITE, own_);
    // A connection learns the journal mode when it first reads the file; until then a
    // checkpoint through it does nothing.
    std::string mode;
    if (status.ok()) status = sqlite::queryText(own_.get(), "PRAGMA journal_mode", mode);
    if (status.ok() && mode != "wal") status = {SQLITE_ERROR, "the journal is in mode " + mode};
    if (!status.ok()) {
        logWarning("settings", "settings store: checkpoints stay on the main thread (" + status.message + ")");
        own_.reset();
        return;
    }
    sqlite3_wal_hook(db_, &WalCheckpointer::onCommit, this);
    worker_ = std::jthread([this](std::stop_token stop) { work(stop); });
}

WalCheckpointer::~WalCheckpointer() {
    if (!running()) return;
    worker_.request_stop();
    worker_.join();
    sqlite3_wal_autocheckpoint(db_, kDefaultPages);
}

// Runs on the committing thread after every commit: only a flag and a wake-up.
int WalCheckpointer::onCommit(void* self, sqlite3*, const char*, int pages) {
    auto* checkpointer = static_cast<WalCheckpointer*>(self);
    if (pages < checkpointer->pages_) return SQLITE_OK;
    {
        const std::lock_guard lock(checkpointer->mutex_);
        if (checkpointer->asked_) return SQLITE_OK;
        checkpointer->asked_ = true;
    }
    checkpointer->wake_.notify_all();
    return SQLITE_OK;
}

void WalCheckpointer::work(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [this] { return asked_; })) {
        asked_ = false;
        busy_ = true;
        lock.unlock();
        // Passive: copies what no reader still needs and never blocks the writer.
        sqlite3_wal_checkpoint_v2(own_.get(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
        busy_ = false;
        ++done_;
        wake_.notify_all();
    }
}

void WalCheckpointer::waitIdle() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return !asked_ && !busy_; });
}

int WalCheckpointer::checkpointsRun() {
    const std::lock_guard lock(mutex_);
    return done_;
}

}  // namespace engine

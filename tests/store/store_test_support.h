#pragma once
// Helpers shared by the settings store tests: a scratch folder, a log recorder, a child process
// and a direct look into a store file.
#include "engine/log.h"
#include "engine/sqlite_backend.h"
#include "support/scratch_folder.h"

#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace store_test {

namespace fs = std::filesystem;

// A fresh folder under the temporary directory, removed with everything in it at the end.
inline host::TempFolder scratchFolder() { return testing_support::scratchFolder("gridz-store"); }

// Records every log line while it lives.
class LogRecorder {
public:
    LogRecorder() {
        engine::setLogSink(
            [this](engine::LogLevel, std::string_view, std::string_view text) { lines_.emplace_back(text); });
    }
    ~LogRecorder() { engine::setLogSink({}); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    int countContaining(std::string_view part) const {
        int count = 0;
        for (const std::string& line : lines_) count += line.find(part) != std::string::npos;
        return count;
    }

private:
    std::vector<std::string> lines_;
};

// Caps the size of every file this process writes, as a full disk would; SQLite sees the refused
// writes as errors (the signal such writes raise is ignored meanwhile).
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = old_;
        capped.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

// In a forked child, gives up root (whom no permission bit stops) for the "nobody" user, so that the
// modes a test sets stop the child as they stop a player; any other user keeps who it is.
inline bool beAUserWhomModesStop() {
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

// Runs `body` in a forked child and returns its exit status (-1 when it did not exit normally).
inline int runInChild(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A child process that opens the store in `folder`, sets the score and commits, then waits to be
// killed (it dies with the test, too). Constructed once the child has committed; `committed()`
// says whether that worked. killNow() ends it with SIGKILL, as a crash would.
class StoreHoldingChild {
public:
    StoreHoldingChild(const fs::path& folder, int score) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            auto store = engine::openSettingsStore(folder);
            if (store) store->setInteger("usaer_data_score", score);
            const bool committed = store && store->commit();
            if (::write(ready[1], committed ? "s" : "x", 1) != 1) ::_exit(3);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char answer = 0;
        committed_ = pid_ > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 's';
        ::close(ready[0]);
    }
    ~StoreHoldingChild() { killNow(); }
    StoreHoldingChild(const StoreHoldingChild&) = delete;
    StoreHoldingChild& operator=(const StoreHoldingChild&) = delete;

    bool committed() const { return committed_; }
    void killNow() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool committed_ = false;
};

// Names of the entries of `folder`, sorted.
inline std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// SQLite's own full integrity check of a store file (a path, or a "file:" URI), through a
// connection of its own.
inline std::string integrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        verdict = sqlite3_step(check) == SQLITE_ROW
                      ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                      : sqlite3_errmsg(db);
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return verdict;
}

inline std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One save as the game makes it (the 100 board cells, the last score, the three tray slots) with
// the save number in every value; answers whether its commit succeeded.
constexpr int entriesPerSave = 104;
inline bool saveGame(engine::SettingsStore& store, int number) {
    char key[32];
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            std::snprintf(key, sizeof key, "user_data_game_%d_%d", i, j);
            store.setInteger(key, number);
        }
    }
    store.setInteger("usaer_data_last_score", number);
    for (int k = 0; k < 3; ++k) {
        std::snprintf(key, sizeof key, "user_data_bottom_%d", k);
        store.setInteger(key, number);
    }
    return store.commit();
}

// The save number held by every entry of one whole save, or -1 when they disagree or some are
// missing.
inline int wholeSave(const std::vector<engine::SettingsStore::Entry>& entries) {
    if (entries.size() != entriesPerSave) return -1;
    for (const auto& entry : entries) {
        if (entry.value != entries.front().value || entry.type != engine::SettingsStore::Type::Integer) return -1;
    }
    return entries.front().value;
}

// The save number every entry of one save holds in `file`, as a program reading the file (and its
// journal) now finds it, or -1 when those entries are not one whole save.
inline int saveOnDisk(const fs::path& file) {
    sqlite3* db = nullptr;
    int number = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT min(value), max(value), count(*) FROM settings WHERE key GLOB 'user_data_game_*'"
                           " OR key GLOB 'user_data_bottom_*' OR key = 'usaer_data_last_score'",
                           -1, &rows, nullptr);
        if (sqlite3_step(rows) == SQLITE_ROW && sqlite3_column_int(rows, 0) == sqlite3_column_int(rows, 1) &&
            sqlite3_column_int(rows, 2) == entriesPerSave) {
            number = sqlite3_column_int(rows, 0);
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return number;
}

// Runs SQL statements on a store file directly, as another program might have.
inline bool executeSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace store_test

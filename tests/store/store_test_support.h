#pragma once
// Helpers shared by the settings store tests: a scratch folder, a log recorder, a child process
// and a direct look into a store file.
#include "engine/log.h"
#include "engine/sqlite_backend.h"
#include "support/scratch_folder.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

// Runs `body` in a forked child and returns its exit status (-1 when it did not exit normally).
inline int runInChild(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Names of the entries of `folder`, sorted.
inline std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// SQLite's own full integrity check of a store file, through a connection of its own.
inline std::string integrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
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

// Runs SQL statements on a store file directly, as another program might have.
inline bool executeSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace store_test

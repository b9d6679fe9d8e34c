#pragma once
// Owning handles for a SQLite connection and its prepared statements, and the few calls the
// settings store makes through them.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine::sqlite {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// The outcome of one call: the primary result code and SQLite's message for it.
struct Status {
    int code = SQLITE_OK;
    std::string message;
    bool ok() const { return code == SQLITE_OK || code == SQLITE_DONE || code == SQLITE_ROW; }
    // The file is not a database, or a damaged one: only moving it aside helps.
    bool damaged() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }
};

Status statusOf(sqlite3* db, int code);

// Opens a connection with the given SQLITE_OPEN_* flags, never following a symlink. `db` is set even on failure, so that the
// caller's handle closes it.
Status open(const std::filesystem::path& file, int flags, Database& db);
Status prepare(sqlite3* db, std::string_view sql, Statement& statement);
// Runs a statement that yields no rows we need (pragmas, DDL, transaction control).
Status execute(sqlite3* db, std::string_view sql);
// Steps a prepared statement to its end and resets it for the next use.
Status run(sqlite3* db, sqlite3_stmt* statement);
// Runs a statement whose first row holds one text column; `text` gets it ("" when no row).
Status queryText(sqlite3* db, std::string_view sql, std::string& text);

}  // namespace engine::sqlite

/*
 * Turns SQLite's C calls into a `Status` plus owning handles, so callers test one result and free
 * nothing by hand. One-off SQL goes through `prepare` and is finalized on return, while `run`
 * leaves its statement ready to be stepped again.
 */
#include "sqlite_db.h"

namespace engine::sqlite {

Status statusOf(sqlite3* db, int code) {
    // Extended codes keep the primary one in their low byte: 779 (SQLITE_CORRUPT_INDEX) becomes
    // 11, SQLITE_CORRUPT, which `damaged()` compares against.
    int primary = code & 0xff;
    if (primary == SQLITE_OK || primary == SQLITE_DONE || primary == SQLITE_ROW) return {primary, {}};
    return {primary, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

Status open(const std::filesystem::path& file, int flags, Database& db) {
    sqlite3* raw = nullptr;
    // The store's files are never reached through a symlink: it would write outside its folder.
    int code = sqlite3_open_v2(file.c_str(), &raw, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
    db.reset(raw);
    if (raw) sqlite3_extended_result_codes(raw, 1);
    return statusOf(raw, code);
}

Status prepare(sqlite3* db, std::string_view sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                  &raw, nullptr);
    statement.reset(raw);
    return statusOf(db, code);
}

Status run(sqlite3* db, sqlite3_stmt* statement) {
    int code = SQLITE_ROW;
    while (code == SQLITE_ROW) code = sqlite3_step(statement);
    // Taken before the reset, since the message belongs to the connection and later calls on it
    // may replace it.
    Status status = statusOf(db, code);
    sqlite3_reset(statement);
    return status;
}

Status execute(sqlite3* db, std::string_view sql) {
    Statement statement;
    if (Status status = prepare(db, sql, statement); !status.ok()) return status;
    return run(db, statement.get());
}

Status queryText(sqlite3* db, std::string_view sql, std::string& text) {
    Statement statement;
    if (Status status = prepare(db, sql, statement); !status.ok()) return status;
    int code = sqlite3_step(statement.get());
    text.clear();
    if (code == SQLITE_ROW) {
        const unsigned char* column = sqlite3_column_text(statement.get(), 0);
        // Copied while the statement still owns the bytes; a NULL column leaves `text` empty.
        if (column) text = reinterpret_cast<const char*>(column);
        return {};
    }
    return statusOf(db, code);
}

}  // namespace engine::sqlite

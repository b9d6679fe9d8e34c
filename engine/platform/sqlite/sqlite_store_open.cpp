// Opening a settings file: connection set-up, the integrity and shape checks, and loading rows.
#include "engine/log.h"
#include "sqlite_store.h"
#include "store_files.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <optional>

namespace engine {
namespace {

using Problem = SqliteStore::Problem;
struct Failure {
    Problem problem;
    std::string reason;
};
using Check = std::optional<Failure>;

constexpr std::string_view createTableIfMissing =
    "CREATE TABLE IF NOT EXISTS settings "
    "(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr std::string_view upsertRow =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

struct Column {
    std::string_view name, type;
    bool primaryKey;
};
constexpr std::array<Column, 3> expectedColumns = {{
    {"key", "TEXT", true},
    {"type", "INTEGER", false},
    {"value", "INTEGER", false},
}};

Check failed(const sqlite::Status& status, std::string_view doing) {
    if (status.ok()) return std::nullopt;
    return Failure{status.damaged() ? Problem::Damaged : Problem::Unavailable,
                   std::string(doing) + ": " + status.message};
}

Check checkIntegrity(sqlite3* db) {
    std::string verdict;
    // The full check: the quick one passes rows out of key order, whose look-ups then miss them and
    // whose writes are lost. The store is small, so the full check costs little.
    const sqlite::Status status = sqlite::queryText(db, "PRAGMA integrity_check", verdict);
    // The first read loads the schema; a plain error there comes from the file itself (its header
    // names a format SQLite does not know), so only moving it aside helps, as for a corrupt one.
    if (status.code == SQLITE_ERROR) return Failure{Problem::Damaged, "integrity check: " + status.message};
    if (Check f = failed(status, "integrity check")) return f;
    if (verdict != "ok") return Failure{Problem::Damaged, "integrity check: " + verdict};
    return std::nullopt;
}

// The whole text, NUL bytes included: a key cut at an embedded NUL would become another key (one
// the game uses), and the two rows would then overwrite each other in memory.
std::string textColumn(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (!text) return "";
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

struct SchemaObject {
    std::string type, name, table;
};

// The objects a store may hold: its settings table and, where that table has a row id, the index
// of its key. Anything else (another table, a view, a trigger, an index) can hide, change or
// refuse our writes, so a file holding it is not our store.
bool ours(const SchemaObject& object) {
    return (object.type == "table" && object.name == "settings") ||
           (object.type == "index" && object.name == "sqlite_autoindex_settings_1" && object.table == "settings");
}

Check schemaObjects(sqlite3* db, std::vector<SchemaObject>& objects) {
    sqlite::Statement list;
    const char* sql = "SELECT type, name, tbl_name FROM sqlite_schema ORDER BY type, name";
    if (Check f = failed(sqlite::prepare(db, sql, list), "reading the schema")) return f;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(list.get())) == SQLITE_ROW) {
        objects.push_back({textColumn(list.get(), 0), textColumn(list.get(), 1), textColumn(list.get(), 2)});
    }
    return failed(sqlite::statusOf(db, code), "reading the schema");
}

bool sameColumn(sqlite3_stmt* info, const Column& expected) {
    return textColumn(info, 1) == expected.name &&
           sqlite3_stricmp(textColumn(info, 2).c_str(), expected.type.data()) == 0 &&
           (sqlite3_column_int(info, 5) != 0) == expected.primaryKey;
}

Check checkColumns(sqlite3* db) {
    sqlite::Statement info;
    if (Check f = failed(sqlite::prepare(db, "PRAGMA table_info(settings)", info), "reading the table")) {
        return f;
    }
    size_t count = 0;
    bool matches = true;
    while (matches && sqlite3_step(info.get()) == SQLITE_ROW) {
        matches = count < expectedColumns.size() && sameColumn(info.get(), expectedColumns[count]);
        count += matches;
    }
    if (!matches || count != expectedColumns.size()) {
        return Failure{Problem::Damaged, "the settings table has other columns"};
    }
    return std::nullopt;
}

// An empty file is fine (it gets the table later); any other must hold exactly our table.
Check checkShape(sqlite3* db) {
    std::vector<SchemaObject> objects;
    if (Check f = schemaObjects(db, objects)) return f;
    if (objects.empty()) return std::nullopt;
    const auto foreign = std::find_if_not(objects.begin(), objects.end(), ours);
    if (foreign != objects.end()) {
        return Failure{Problem::Damaged,
                       "holds a " + foreign->type + " named " + foreign->name + ", which a settings store never has"};
    }
    return checkColumns(db);
}

// A file or folder this run cannot write is found before a writing connection is tried: it would
// leave journal files behind that it cannot remove.
Check writable(const std::filesystem::path& file) {
    for (const auto& [path, what] : {std::pair{file, "file"}, std::pair{file.parent_path(), "folder"}}) {
        const char* name = path.empty() ? "." : path.c_str();
        if (::access(name, W_OK) == 0) continue;
        if (errno == EROFS) return Failure{Problem::Unavailable, "the disk is read-only"};
        return Failure{Problem::Unavailable, std::string("the ") + what + " is read-only"};
    }
    return std::nullopt;
}

// Without a journal beside it, all of a store is in its file, which is then read as immutable:
// nothing is created beside it, so a file we may only read stays alone. With a journal (left by a
// crash) SQLite's ordinary read-only connection reads both.
sqlite::Status openForReading(const std::filesystem::path& file, sqlite::Database& db) {
    std::error_code ec;
    if (std::filesystem::exists(file.native() + "-wal", ec)) return sqlite::open(file, SQLITE_OPEN_READONLY, db);
    std::string uri = "file:";
    for (char c : file.native()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr char hex[] = "0123456789ABCDEF";
            uri += {'%', hex[(c >> 4) & 0xf], hex[c & 0xf]};
        } else {
            uri += c;
        }
    }
    return sqlite::open(uri + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db);
}

// The checks run on a read-only connection, which leaves a damaged file and its journal exactly
// as found (a writing connection may replay or truncate the journal when it closes).
Check examine(const std::filesystem::path& file, sqlite::Database& db) {
    if (Check f = failed(openForReading(file, db), "opening")) return f;
    sqlite3_busy_timeout(db.get(), 1000);
    if (Check f = checkIntegrity(db.get())) return f;
    return checkShape(db.get());
}

Check configure(sqlite3* db) {
    if (sqlite3_db_readonly(db, "main") == 1) return Failure{Problem::Unavailable, "the file is read-only"};
    sqlite3_busy_timeout(db, 1000);
    // WAL with NORMAL syncing survives a killed process intact; a power cut may lose the last
    // few frames but never mixes them.
    if (Check f = failed(sqlite::execute(db, "PRAGMA synchronous=NORMAL"), "setting the sync mode")) return f;
    std::string mode;
    if (Check f = failed(sqlite::queryText(db, "PRAGMA journal_mode=WAL", mode), "switching to WAL")) {
        return f;
    }
    if (mode != "wal") return Failure{Problem::Unavailable, "the journal stays in mode " + mode};
    // The header has been read by now. A file this run may write whose header names a format
    // SQLite only reads would refuse every commit: it cannot hold the game, so it goes aside.
    if (sqlite3_db_readonly(db, "main") == 1) return Failure{Problem::Damaged, "its format is one SQLite only reads"};
    return failed(sqlite::execute(db, createTableIfMissing), "creating the table");
}

bool readRow(sqlite3_stmt* rows, SettingsStore::Entry& entry) {
    if (sqlite3_column_type(rows, 0) != SQLITE_TEXT || sqlite3_column_type(rows, 1) != SQLITE_INTEGER ||
        sqlite3_column_type(rows, 2) != SQLITE_INTEGER) {
        return false;
    }
    sqlite3_int64 kind = sqlite3_column_int64(rows, 1);
    sqlite3_int64 number = sqlite3_column_int64(rows, 2);
    if ((kind != 0 && kind != 1) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        return false;
    }
    entry.key = textColumn(rows, 0);
    entry.type = kind == 1 ? SettingsStore::Type::Boolean : SettingsStore::Type::Integer;
    entry.value = static_cast<int>(number);
    return true;
}

Check loadRows(sqlite3* db, const std::filesystem::path& file, std::vector<SettingsStore::Entry>& entries) {
    sqlite::Statement rows;
    if (Check f = failed(sqlite::prepare(db, "SELECT key, type, value FROM settings", rows), "loading")) {
        return f;
    }
    int code = SQLITE_ROW;
    int skipped = 0;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        SettingsStore::Entry entry;
        if (readRow(rows.get(), entry)) {
            entries.push_back(std::move(entry));
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        logWarning("settings", "settings store " + file.string() + ": ignored " + std::to_string(skipped) +
                                   " entries that are not an integer or a boolean");
    }
    return failed(sqlite::statusOf(db, code), "loading");
}

Check prepareStatements(sqlite3* db, SqliteStore::Statements& statements) {
    const std::array<std::pair<sqlite::Statement*, std::string_view>, 4> all = {{
        {&statements.begin, "BEGIN IMMEDIATE"},
        {&statements.upsert, upsertRow},
        {&statements.commit, "COMMIT"},
        {&statements.rollback, "ROLLBACK"},
    }};
    for (auto [statement, sql] : all) {
        if (Check f = failed(sqlite::prepare(db, sql, *statement), "preparing")) return f;
    }
    return std::nullopt;
}

}  // namespace

SqliteStore::Opened SqliteStore::open(const std::filesystem::path& file) {
    {
        sqlite::Database reader;
        if (Check f = examine(file, reader)) return {nullptr, f->problem, f->reason};
    }
    if (Check f = writable(file)) return {nullptr, f->problem, f->reason};
    sqlite::Database db;
    Check f = failed(sqlite::open(file, SQLITE_OPEN_READWRITE, db), "opening");
    sqlite3* raw = db.get();
    std::vector<Entry> saved;
    Statements statements;
    if (!f) f = configure(raw);
    if (!f) f = loadRows(raw, file, saved);
    if (!f) f = prepareStatements(raw, statements);
    if (f) return {nullptr, f->problem, f->reason};
    store_files::restrictToOwner(file);
    return {std::make_unique<SqliteStore>(Key{}, std::move(db), std::move(statements), saved), Problem::None, {}};
}

Result<std::vector<SettingsStore::Entry>> SqliteStore::readSaved(const std::filesystem::path& file) {
    sqlite::Database db;
    std::vector<Entry> saved;
    Check f = examine(file, db);
    if (!f) f = loadRows(db.get(), file, saved);
    if (f) return fail(f->reason);
    return saved;
}

}  // namespace engine

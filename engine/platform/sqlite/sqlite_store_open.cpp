// Opening a settings file: the integrity and shape checks, connection set-up, and loading rows.
#include "engine/log.h"
#include "store_connection.h"
#include "store_copy.h"
#include "store_files.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <optional>

namespace engine {
namespace {

using Problem = StoreConnection::Problem;
struct Failure {
    Problem problem;
    std::string reason;
};
using Check = std::optional<Failure>;

// The table a store makes: SQLite keeps this text, without "IF NOT EXISTS", as its definition.
constexpr std::string_view tableDefinition =
    "settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr std::string_view upsertRow =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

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
    std::string type, name, table, sql;
};

bool isSettingsTable(const SchemaObject& object) { return object.type == "table" && object.name == "settings"; }

// The index SQLite makes itself for the key of a settings table with a row id.
bool isKeyIndex(const SchemaObject& object) {
    return object.type == "index" && object.table == "settings" && object.name.starts_with("sqlite_autoindex_settings_");
}

Check schemaObjects(sqlite3* db, std::vector<SchemaObject>& objects) {
    sqlite::Statement list;
    const char* sql = "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY type, name";
    if (Check f = failed(sqlite::prepare(db, sql, list), "reading the schema")) return f;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(list.get())) == SQLITE_ROW) {
        objects.push_back({textColumn(list.get(), 0), textColumn(list.get(), 1), textColumn(list.get(), 2),
                           textColumn(list.get(), 3)});
    }
    return failed(sqlite::statusOf(db, code), "reading the schema");
}

// An empty file is fine (it gets the table later); any other must hold exactly our table, as we
// define it. Another object (a table, a view, a trigger, an index) can hide, change or refuse our
// writes; so can anything in the table's definition that we did not write there (a CHECK, a
// generated column, a collation, a default), which PRAGMA table_info does not show.
Check checkShape(sqlite3* db) {
    std::vector<SchemaObject> objects;
    if (Check f = schemaObjects(db, objects)) return f;
    if (objects.empty()) return std::nullopt;
    const auto foreign = std::find_if(objects.begin(), objects.end(),
                                      [](const SchemaObject& o) { return !isSettingsTable(o) && !isKeyIndex(o); });
    if (foreign != objects.end()) {
        const std::string article = foreign->type == "index" ? "an " : "a ";
        return Failure{Problem::Damaged, "holds " + article + foreign->type + " named " + foreign->name +
                                             ", which a settings store never has"};
    }
    const auto table = std::find_if(objects.begin(), objects.end(), isSettingsTable);
    if (table == objects.end() || objects.size() != 1 || table->sql != "CREATE TABLE " + std::string(tableDefinition)) {
        return Failure{Problem::Damaged, "its settings table is not defined as a settings store defines it"};
    }
    return std::nullopt;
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

// A file's URI for SQLite, with the characters a URI gives a meaning escaped.
std::string uriOf(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : file.native()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr char hex[] = "0123456789ABCDEF";
            uri += {'%', hex[(c >> 4) & 0xf], hex[c & 0xf]};
        } else {
            uri += c;
        }
    }
    return uri;
}

// The connection the checks run on, and the copy it may read.
struct Examined {
    std::optional<StoreCopy> copy;
    sqlite::Database db;  // after the copy: closes before the copy is removed
};

// Without a journal beside it, all of a store is in its file, which is then read as immutable:
// nothing is created beside it, so a file we may only read stays alone. With a journal (left by a
// crash, or by another program writing in rollback mode) the set is copied and SQLite recovers the
// copy as it would recover the files in place: replays the log, rolls a hot journal back. So an
// intact game behind a journal is judged as SQLite would read it, while a damaged set stays exactly
// as found, and a folder we may only read needs no "-shm" of its own. Only when no copy can be made
// does an ordinary read-only connection read the set in place.
sqlite::Status openForChecks(const std::filesystem::path& file, Examined& examined) {
    if (!store_files::hasJournal(file)) {
        return sqlite::open(uriOf(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, examined.db);
    }
    if (Result<StoreCopy> copy = StoreCopy::make(file); copy) {
        examined.copy.emplace(std::move(*copy));
        return sqlite::open(examined.copy->file(), SQLITE_OPEN_READWRITE, examined.db);
    }
    return sqlite::open(file, SQLITE_OPEN_READONLY, examined.db);
}

Check examine(const std::filesystem::path& file, Examined& examined) {
    if (Check f = failed(openForChecks(file, examined), "opening")) return f;
    sqlite3_busy_timeout(examined.db.get(), 1000);
    if (Check f = checkIntegrity(examined.db.get())) return f;
    return checkShape(examined.db.get());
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
    return failed(sqlite::execute(db, "CREATE TABLE IF NOT EXISTS " + std::string(tableDefinition)), "creating the table");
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

Check prepareStatements(sqlite3* db, StoreConnection::Statements& statements) {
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

StoreConnection::Opened StoreConnection::open(const std::filesystem::path& file) {
    {
        Examined examined;
        if (Check f = examine(file, examined)) return {nullptr, {}, f->problem, f->reason};
    }
    if (Check f = writable(file)) return {nullptr, {}, f->problem, f->reason};
    sqlite::Database db;
    Check f = failed(sqlite::open(file, SQLITE_OPEN_READWRITE, db), "opening");
    sqlite3* raw = db.get();
    std::vector<SettingsStore::Entry> saved;
    Statements statements;
    if (!f) f = configure(raw);
    if (!f) f = loadRows(raw, file, saved);
    if (!f) f = prepareStatements(raw, statements);
    const std::optional<store_files::FileIdentity> identity = store_files::identityAt(file);
    if (!f && !identity) f = Failure{Problem::Unavailable, "the file went away while it was opened"};
    if (f) return {nullptr, {}, f->problem, f->reason};
    store_files::restrictToOwner(file);
    return {std::make_unique<StoreConnection>(Key{}, std::move(db), std::move(statements), *identity), std::move(saved),
            Problem::None, {}};
}

Result<std::vector<SettingsStore::Entry>> StoreConnection::readSaved(const std::filesystem::path& file) {
    Examined examined;
    std::vector<SettingsStore::Entry> saved;
    Check f = examine(file, examined);
    if (!f) f = loadRows(examined.db.get(), file, saved);
    if (f) return fail(f->reason);
    return saved;
}

}  // namespace engine

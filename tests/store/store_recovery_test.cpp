// A store that is damaged, in the way, unwritable or out of room never stops the game and never
// loses the old bytes.
#include "store_test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <iterator>
#include <map>

namespace {

using namespace store_test;

// The stream is a temporary, so the bytes are flushed and the file closed before the next
// statement runs. Existing content is replaced.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The bytes are the same on each run, so a failure can be repeated. They start 13, 151, 38 (for i
// = 1, 7932 % 251 = 151), which is not how an SQLite header begins.
std::string garbage(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
    return bytes;
}

// A real store whose header names a schema format (bytes 44 to 47) that SQLite does not know.
void realStoreOfUnknownFormat(const fs::path& folder) {
    // The temporary store closes at the end of this statement, so the header is edited in a file
    // nobody has open. Opening the stream for both in and out changes bytes in place; out alone
    // would truncate the file.
    engine::openSettingsStore(folder)->setInteger("usaer_data_score", 5);
    std::fstream file(folder / "settings.db", std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(44);
    // The field is a big-endian number, here 5. The length is passed because the text starts with
    // zero bytes, where a plain C string would end.
    file.write("\x00\x00\x00\x05", 4);
}

// A real store whose header names a file format version (byte 18) that SQLite reads but will not
// write: every commit would be refused.
void realStoreSqliteOnlyReads(const fs::path& folder) {
    engine::openSettingsStore(folder)->setInteger("usaer_data_score", 5);
    std::fstream file(folder / "settings.db", std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(18);
    // Byte 18 is the version needed for writing. Byte 19, the version needed for reading, is left
    // as it was, so the file still opens and its rows can be read.
    file.write("\x2e", 1);
}

// A real store whose first row's key was changed in place to one that sorts after the next rows:
// every page still parses, only the rows are out of key order, so look-ups by key miss them.
void realStoreWithRowsOutOfOrder(const fs::path& folder) {
    {
        // The inner scope closes the store before its file is read, so that the rows are in
        // settings.db itself and not in the log.
        auto store = engine::openSettingsStore(folder);
        for (int j = 0; j < 3; ++j) store->setInteger("user_data_game_0_" + std::to_string(j), j + 1);
    }
    std::string bytes = readBytes(folder / "settings.db");
    const auto at = bytes.find("user_data_game_0_0");
    ASSERT_NE(at, std::string::npos) << "the store keeps its rows in its main file after closing";
    // The prefix is 17 characters long, so this changes the last character of the key:
    // user_data_game_0_0 becomes user_data_game_0_9, ahead of the rows ending in 1 and 2. The
    // length stays the same, so no offset within the page moves.
    bytes[at + std::string("user_data_game_0_").size()] = '9';
    writeBytes(folder / "settings.db", bytes);
}

void realStoreCutInHalf(const fs::path& folder) {
    {
        auto store = engine::openSettingsStore(folder);
        // Enough rows to fill many pages, so that halving the file cuts off pages the intact
        // header still counts.
        for (int i = 0; i < 3000; ++i) store->setInteger("user_data_game_" + std::to_string(i), i);
    }
    fs::resize_file(folder / "settings.db", fs::file_size(folder / "settings.db") / 2);
}

// One way to spoil a store. `make` gets an empty scratch folder and must leave in it what the next
// start is to find.
struct DamageCase {
    std::string name;
    std::function<void(const fs::path& folder)> make;
    std::string aside;  // where the old store must end up; empty when it is fine as it is
};

const std::vector<DamageCase> damageCases = {
    {"garbage bytes", [](const fs::path& f) { writeBytes(f / "settings.db", garbage(8192)); },
     "settings.db.corrupt-1"},
    {"garbage with a journal beside it",
     [](const fs::path& f) {
         writeBytes(f / "settings.db", garbage(4096));
         // The journal has to travel with its store: it is expected as settings.db.corrupt-1-wal,
         // so that it cannot be applied to the fresh database.
         writeBytes(f / "settings.db-wal", garbage(5000));
     },
     "settings.db.corrupt-1"},
    {"a real store cut in half", realStoreCutInHalf, "settings.db.corrupt-1"},
    {"a real store whose header names an unknown format", realStoreOfUnknownFormat, "settings.db.corrupt-1"},
    {"a real store with rows out of key order", realStoreWithRowsOutOfOrder, "settings.db.corrupt-1"},
    {"a real store of a format SQLite only reads", realStoreSqliteOnlyReads, "settings.db.corrupt-1"},
    {"a database of another program",
     [](const fs::path& f) {
         // This is a sound database, so an integrity check alone would accept it; what gives it
         // away is its tables.
         executeSql(f / "settings.db",
                    "CREATE TABLE players (name TEXT, level INTEGER);"
                    "INSERT INTO players VALUES ('ann', 3);");
     },
     "settings.db.corrupt-1"},
    {"a settings table of another shape",
     [](const fs::path& f) {
         executeSql(f / "settings.db", "CREATE TABLE settings (name TEXT, data BLOB);");
     },
     "settings.db.corrupt-1"},
    // Definitions PRAGMA table_info does not tell from ours; each would refuse or change our writes.
    {"a settings table with a CHECK that refuses the game's values",
     [](const fs::path& f) {
         // The stored 5 satisfies the CHECK, so the table looks healthy when read. The 77 that the
         // test saves later would be refused.
         executeSql(f / "settings.db",
                    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                    " value INTEGER NOT NULL CHECK (value < 10)) WITHOUT ROWID;"
                    "INSERT INTO settings VALUES ('usaer_data_score', 0, 5);");
     },
     "settings.db.corrupt-1"},
    {"a settings table with a stored generated column",
     [](const fs::path& f) {
         // In SQLite a division by zero yields NULL and not an error, so the insert below succeeds
         // and the file holds a readable row.
         executeSql(f / "settings.db",
                    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                    " value INTEGER NOT NULL, twice INTEGER GENERATED ALWAYS AS (value / 0) STORED) WITHOUT ROWID;"
                    "INSERT INTO settings (key, type, value) VALUES ('usaer_data_score', 0, 5);");
     },
     "settings.db.corrupt-1"},
    {"a settings table whose keys ignore case",
     [](const fs::path& f) {
         // With NOCASE, two keys that differ only in the case of their letters would share one
         // row.
         executeSql(f / "settings.db",
                    "CREATE TABLE settings (key TEXT COLLATE NOCASE PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                    " value INTEGER NOT NULL) WITHOUT ROWID;");
     },
     "settings.db.corrupt-1"},
    {"a settings table with a row id and a key index",
     [](const fs::path& f) {
         // The column names and types agree with the other settings tables here. The differences
         // are the missing NOT NULL constraints and the missing WITHOUT ROWID, which makes SQLite
         // keep a separate index for the key.
         executeSql(f / "settings.db", "CREATE TABLE settings (key TEXT PRIMARY KEY, type INTEGER, value INTEGER);");
     },
     "settings.db.corrupt-1"},
    {"a trigger that deletes every saved row",
     [](const fs::path& f) {
         // The store is made by the engine first, so the settings table is genuine and the trigger
         // is the one thing wrong.
         engine::openSettingsStore(f)->setInteger("usaer_data_score", 5);
         // An insert would report success and then leave the table empty, so write results alone
         // would not reveal the loss.
         executeSql(f / "settings.db",
                    "CREATE TRIGGER wipe AFTER INSERT ON settings BEGIN DELETE FROM settings; END;");
     },
     "settings.db.corrupt-1"},
    {"a trigger that refuses every write",
     [](const fs::path& f) {
         engine::openSettingsStore(f)->setInteger("usaer_data_score", 5);
         // Inserts still pass, so a probe that only adds a row would miss this; the refusal comes
         // when an existing row is updated.
         executeSql(f / "settings.db",
                    "CREATE TRIGGER refuse BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'no'); END;");
     },
     "settings.db.corrupt-1"},
    {"a view in the table's place",
     [](const fs::path& f) { executeSql(f / "settings.db", "CREATE VIEW settings AS SELECT 'k' AS key, 0 AS type, 1 AS value;"); },
     "settings.db.corrupt-1"},
    {"an index of its own on the settings table",
     [](const fs::path& f) {
         engine::openSettingsStore(f)->setInteger("usaer_data_score", 5);
         executeSql(f / "settings.db", "CREATE INDEX by_value ON settings (value);");
     },
     "settings.db.corrupt-1"},
    {"a folder where the file should be",
     [](const fs::path& f) {
         // The file inside makes the folder non-empty and lets the test see that it is moved with
         // its contents, to settings.db.corrupt-1/inside.
         fs::create_directory(f / "settings.db");
         writeBytes(f / "settings.db" / "inside", "kept");
     },
     "settings.db.corrupt-1"},
    {"an earlier store already moved aside",
     [](const fs::path& f) {
         // The first aside name is taken, so the store must pick the next number and leave these
         // older bytes alone.
         writeBytes(f / "settings.db.corrupt-1", "older");
         writeBytes(f / "settings.db", garbage(4096));
     },
     "settings.db.corrupt-2"},
    {"an empty file", [](const fs::path& f) { writeBytes(f / "settings.db", ""); }, ""},
};

// Everything in the folder, by name, with its bytes (a folder as "<dir>" and its entries).
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Names are relative to the folder and include subfolders, as in settings.db/inside, so
        // the test can work out the new name of a nested file as well.
        std::string name = fs::relative(entry.path(), folder).string();
        files[name] = entry.is_directory() ? "<dir>" : readBytes(entry.path());
    }
    return files;
}

std::vector<std::string> asideNames(const fs::path& folder) {
    std::vector<std::string> names = namesIn(folder);
    std::erase_if(names, [](const std::string& name) { return name.find(".corrupt-") == std::string::npos; });
    return names;
}

// Each case is checked in three stages: what the first open does with the old files, whether the
// store it returns can save, and whether a second open accepts that store without moving anything
// more.
TEST(StoreRecovery, ADamagedStoreIsMovedAsideAndAFreshOneStarts) {
    for (const DamageCase& c : damageCases) {
        SCOPED_TRACE(c.name);
        host::TempFolder folder = scratchFolder();
        c.make(folder.path());
        std::map<std::string, std::string> before = snapshot(folder.path());
        LogRecorder log;
        auto store = engine::openSettingsStore(folder.path());
        ASSERT_NE(store, nullptr);

        if (!c.aside.empty()) {
            EXPECT_TRUE(store->entries().empty());
            // Every old byte survives under the new name; earlier aside files stay where they are.
            std::map<std::string, std::string> after = snapshot(folder.path());
            for (const auto& [name, bytes] : before) {
                // Only the leading settings.db is replaced and any suffix is kept: with the aside
                // name settings.db.corrupt-1, settings.db-wal maps to settings.db.corrupt-1-wal.
                // Names already aside map to themselves.
                std::string moved = name.starts_with("settings.db.corrupt-")
                                        ? name
                                        : c.aside + name.substr(std::string("settings.db").size());
                // Indexing the map gives an empty string for a name that is absent, so a lost file
                // with content fails the comparison. The message prints sizes and not the raw
                // bytes.
                EXPECT_TRUE(after[moved] == bytes) << name << " -> " << moved << ": " << after[moved].size()
                                                   << " bytes, " << bytes.size() << " before";
            }
            // The trailing space makes this match the original path only; the aside path continues
            // with .corrupt- at that point.
            EXPECT_EQ(log.countContaining((folder / "settings.db").string() + " "), 1);
            EXPECT_EQ(log.countContaining((folder / c.aside).string()), 1);
        } else {
            // An empty file counts as a new store, so nothing is moved and nothing is logged.
            EXPECT_TRUE(log.lines().empty());
        }

        store->setInteger("usaer_data_score", 77);
        EXPECT_TRUE(store->commit());
        store.reset();
        // The names are taken before the store is opened again. A fresh store judged damaged at
        // the next start would add an aside name and fail the last comparison.
        std::vector<std::string> names = asideNames(folder.path());
        EXPECT_EQ(engine::openSettingsStore(folder.path())->getInteger("usaer_data_score", 0), 77);
        EXPECT_EQ(integrityOf(folder / "settings.db"), "ok");
        EXPECT_EQ(asideNames(folder.path()), names) << "the fresh store is accepted on the next start";
    }
}

TEST(StoreRecovery, AFolderThatCannotBeCreatedGivesAStoreInMemory) {
    // Runs as root too: no permission bit stops root, but nothing can create a folder under a file.
    host::TempFolder root = scratchFolder();
    writeBytes(root / "plain-file", "x");
    fs::path folder = root / "plain-file" / "gridz";
    LogRecorder log;
    auto store = engine::openSettingsStore(folder);
    ASSERT_NE(store, nullptr);
    store->setInteger("usaer_data_score", 12);
    store->setBool("user_data_sound_switch", false);
    // The answer is not checked, since there is no file to reach; what matters is that the values
    // can still be read afterwards.
    store->commit();
    EXPECT_EQ(store->getInteger("usaer_data_score", 0), 12);
    EXPECT_FALSE(store->getBool("user_data_sound_switch", true));
    EXPECT_EQ(log.countContaining("in memory only"), 1);
    EXPECT_EQ(log.countContaining(folder.string()), 1);
    EXPECT_EQ(readBytes(root / "plain-file"), "x");
}

// The two cases block writing at different places: a read-only folder lets no journal be created
// beside a writable file, and a read-only file refuses changes although its folder accepts new
// files.
TEST(StoreRecovery, AStoreThatCannotBeWrittenShowsTheSavedGameAndSaysOnceThatItCannotSave) {
    struct Case {
        std::string name;
        fs::perms folderMode, fileMode;
    };
    // Modes that stop the child whether it owns the files or not.
    const std::vector<Case> cases = {{"read-only folder", fs::perms(0555), fs::perms(0666)},
                                     {"read-only file", fs::perms(0777), fs::perms(0444)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::TempFolder folder = scratchFolder();
        { engine::openSettingsStore(folder.path())->setInteger("usaer_data_score", 5); }
        const std::string saved = readBytes(folder / "settings.db");
        fs::permissions(folder / "settings.db", c.fileMode);
        fs::permissions(folder.path(), c.folderMode);
        // Listed after the store has closed and the modes are set, so a journal or aside file left
        // by the child would show up as a difference.
        const std::vector<std::string> names = namesIn(folder.path());
        // The change of user happens in the child, so the parent keeps the rights it needs to
        // restore the modes. A nonzero status tells which check failed.
        const int status = runInChild([&] {
            if (!beAUserWhomModesStop()) return 10;
            LogRecorder log;
            auto store = engine::openSettingsStore(folder.path());
            if (!store) return 11;
            if (store->getInteger("usaer_data_score", 0) != 5) return 12;  // the saved game is shown
            store->setInteger("usaer_data_score", 6);
            for (int frame = 0; frame < 3; ++frame) store->commit();
            if (store->getInteger("usaer_data_score", 0) != 6) return 13;
            if (log.countContaining("cannot save") != 1) return 14;  // said once, not every frame
            return 0;
        });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(namesIn(folder.path()), names) << "nothing is moved aside or left behind";
        EXPECT_EQ(readBytes(folder / "settings.db"), saved);
        fs::permissions(folder.path(), fs::perms(0700));
        fs::permissions(folder / "settings.db", fs::perms(0600));
        // The child's 6 stayed in its memory, so the file must still give 5.
        EXPECT_EQ(engine::openSettingsStore(folder.path())->getInteger("usaer_data_score", 0), 5);
    }
}

TEST(StoreRecovery, AStoreThatCannotBeReadIsCalledSoAndLeftAlone) {
    host::TempFolder folder = scratchFolder();
    { engine::openSettingsStore(folder.path())->setInteger("usaer_data_score", 5); }
    const std::string saved = readBytes(folder / "settings.db");
    fs::permissions(folder / "settings.db", fs::perms::none);
    // The folder is open to all, so the child could rename the unreadable file and start a fresh
    // one. The listing below shows that it does neither.
    fs::permissions(folder.path(), fs::perms(0777));
    const int status = runInChild([&] {
        if (!beAUserWhomModesStop()) return 10;
        LogRecorder log;
        auto store = engine::openSettingsStore(folder.path());
        if (!store) return 11;
        if (log.countContaining("cannot read " + (folder / "settings.db").string()) != 1) return 12;
        return log.countContaining("cannot create") == 0 ? 0 : 13;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"settings.db"});
    fs::permissions(folder / "settings.db", fs::perms(0600));
    EXPECT_EQ(readBytes(folder / "settings.db"), saved);
}

TEST(StoreRecovery, LogLinesNameWhatIsWrong) {
    struct Case {
        std::string name;
        std::function<void(const fs::path& folder)> make;
        // `says` must appear in exactly one log line and `neverSays` in none, which rules out a
        // vaguer or misleading message beside the right one.
        std::string says, neverSays;
    };
    const std::vector<Case> cases = {
        {"a view in the table's place",
         [](const fs::path& f) { executeSql(f / "settings.db", "CREATE VIEW settings AS SELECT 1 AS key;"); },
         "holds a view named settings", "other tables"},
        {"another program's table",
         [](const fs::path& f) { executeSql(f / "settings.db", "CREATE TABLE players (name TEXT);"); },
         "holds a table named players", "other tables"},
        {"a folder in the journal's place", [](const fs::path& f) { fs::create_directory(f / "settings.db-wal"); },
         "has a -wal that is a folder", "in memory only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::TempFolder folder = scratchFolder();
        c.make(folder.path());
        LogRecorder log;
        // The returned store is dropped at once, because only the lines logged while opening and
        // closing matter here.
        engine::openSettingsStore(folder.path());
        EXPECT_EQ(log.countContaining(c.says), 1) << (log.lines().empty() ? "" : log.lines().front());
        EXPECT_EQ(log.countContaining(c.neverSays), 0);
    }
}

// Counts rows through a connection of its own, so it sees committed data and not what the store
// holds in memory. `where` is pasted into the SQL as it stands; "1" is true for all rows and gives
// the total. A query that yields no row answers -1, which differs from an empty table.
int rowsOnDisk(const fs::path& file, const std::string& where) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, ("SELECT count(*) FROM settings WHERE " + where).c_str(), -1, &count, nullptr);
    int rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
    sqlite3_finalize(count);
    sqlite3_close(db);
    return rows;
}

TEST(StoreRecovery, ARefusedWriteKeepsTheChangesAndIsRetriedAtTheNextCommit) {
    host::TempFolder folder = scratchFolder();
    auto store = engine::openSettingsStore(folder.path());
    store->setInteger("usaer_data_score", 1);
    ASSERT_TRUE(store->commit());

    const std::string padding(500, 'k');
    std::vector<bool> commits;
    LogRecorder log;
    {
        // The 400 keys of 500 characters and more come to over 200,000 bytes, far above the 16,384
        // allowed, so the transaction cannot fit. The limit ends with this block, which is what
        // lets the later commit succeed.
        FileSizeCap full(16 * 1024);
        for (int i = 0; i < 400; ++i) store->setInteger(padding + std::to_string(i), i);
        store->setInteger("usaer_data_score", 2);
        // Nothing is set between these commits, so each one must try the pending changes again and
        // must not report success for having nothing new.
        for (int frame = 0; frame < 3; ++frame) commits.push_back(store->commit());
    }
    EXPECT_EQ(commits, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(log.countContaining("cannot write"), 1) << "one line for the outage, not one a frame";
    EXPECT_EQ(store->getInteger("usaer_data_score", 0), 2);
    // Memory already says 2 while the disk still has 1: the new score was part of the same refused
    // transaction as the padded keys.
    EXPECT_EQ(rowsOnDisk(folder / "settings.db", "key = 'usaer_data_score' AND value = 1"), 1);
    EXPECT_EQ(rowsOnDisk(folder / "settings.db", "1"), 1) << "the failed transaction left nothing behind";

    // No value is set again after the limit is lifted, so success here depends on the store having
    // kept all the refused changes.
    EXPECT_TRUE(store->commit());
    EXPECT_EQ(log.countContaining("reach the disk again"), 1);
    store.reset();
    auto reopened = engine::openSettingsStore(folder.path());
    EXPECT_EQ(reopened->getInteger("usaer_data_score", 0), 2);
    EXPECT_EQ(reopened->getInteger(padding + "399", 0), 399);
    // The 400 padded keys and the score, 401 in all.
    EXPECT_EQ(reopened->entries().size(), 401u);
}

}  // namespace

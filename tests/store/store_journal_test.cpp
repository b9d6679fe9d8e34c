// Journals left beside a store by a crash are recovered as SQLite itself recovers them before the
// store is judged: a hot rollback journal is rolled back, a log is replayed. So an intact game
// behind a journal resumes, in a folder this run may write and in one it may only read.
#include "store_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace store_test;

constexpr int kRows = 3000;

// A store saved with `score` and rows enough for a b-tree of several pages.
void saveManyRows(const fs::path& folder, int score) {
    auto store = engine::openSettingsStore(folder);
    store->setInteger("usaer_data_score", score);
    char key[32];
    for (int i = 1; i < kRows; ++i) {
        std::snprintf(key, sizeof key, "user_data_row_%05d", i);
        store->setInteger(key, i);
    }
}

// A store saved with score 5 and many rows, then written in rollback mode by another program that
// died in the middle of a transaction large enough that SQLite had already written changed pages
// into the database: the journal beside it is hot, and the file alone is a damaged database.
void storeWithHotRollbackJournal(const fs::path& folder) {
    saveManyRows(folder, 5);
    const int status = runInChild([&] {
        sqlite3* db = nullptr;
        if (sqlite3_open((folder / "settings.db").c_str(), &db) != SQLITE_OK) return 10;
        const char* sql =
            "PRAGMA journal_mode=DELETE; PRAGMA cache_size=1; BEGIN;"
            "DELETE FROM settings WHERE key < 'user_data_row_02000'; UPDATE settings SET value = 99;";
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return 11;
        ::_exit(0);  // dies with the transaction open: nothing rolls it back
    });
    ASSERT_EQ(status, 0);
    ASSERT_GT(fs::file_size(folder / "settings.db-journal"), 0u);
    ASSERT_NE(integrityOf("file:" + (folder / "settings.db").string() + "?immutable=1"), "ok")
        << "the file alone is damaged";
}

// A store whose last saves are only in its log: a saving child killed after its commit, with the
// log's index removed as a clean copy of the files would leave it.
void storeWithLogOnly(const fs::path& folder) {
    saveManyRows(folder, 4);
    {
        StoreHoldingChild child(folder, 5);
        ASSERT_TRUE(child.committed());
    }
    fs::remove(folder / "settings.db-shm");
    ASSERT_TRUE(fs::exists(folder / "settings.db-wal"));
}

struct JournalCase {
    std::string name;
    std::function<void(const fs::path& folder)> make;
};

const std::vector<JournalCase> journalCases = {
    {"a hot rollback journal", storeWithHotRollbackJournal},
    {"a log without its index", storeWithLogOnly},
};

TEST(StoreJournal, AnIntactGameBehindAJournalResumesAndNewMovesAreSaved) {
    for (const JournalCase& c : journalCases) {
        SCOPED_TRACE(c.name);
        host::TempFolder folder = scratchFolder();
        c.make(folder.path());
        LogRecorder log;
        {
            auto store = engine::openSettingsStore(folder.path());
            ASSERT_NE(store, nullptr);
            EXPECT_EQ(store->getInteger("usaer_data_score", 0), 5);
            EXPECT_EQ(store->entries().size(), size_t{kRows}) << "nothing of the unfinished transaction";
            EXPECT_EQ(store->getInteger("user_data_row_02999", 0), 2999);
            store->setInteger("usaer_data_score", 6);
            EXPECT_TRUE(store->commit());
        }
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"settings.db"});
        EXPECT_EQ(integrityOf(folder / "settings.db"), "ok");
        EXPECT_EQ(engine::openSettingsStore(folder.path())->getInteger("usaer_data_score", 0), 6);
    }
}

TEST(StoreJournal, InAFolderThatCannotBeWrittenTheGameBehindAJournalIsShownAndTheFilesStayAsFound) {
    for (const JournalCase& c : journalCases) {
        SCOPED_TRACE(c.name);
        host::TempFolder folder = scratchFolder();
        c.make(folder.path());
        for (const std::string& name : namesIn(folder.path())) fs::permissions(folder / name, fs::perms(0666));
        std::map<std::string, std::string> before;
        for (const std::string& name : namesIn(folder.path())) before[name] = readBytes(folder / name);
        fs::permissions(folder.path(), fs::perms(0555));
        const int status = runInChild([&] {
            if (!beAUserWhomModesStop()) return 10;
            LogRecorder log;
            auto store = engine::openSettingsStore(folder.path());
            if (!store) return 11;
            if (store->getInteger("usaer_data_score", 0) != 5) return 12;
            if (store->entries().size() != kRows || store->getInteger("user_data_row_02999", 0) != 2999) return 13;
            return log.countContaining("cannot save") == 1 ? 0 : 14;
        });
        EXPECT_EQ(status, 0) << "12: the saved game is not shown";
        fs::permissions(folder.path(), fs::perms(0700));
        std::map<std::string, std::string> after;
        for (const std::string& name : namesIn(folder.path())) after[name] = readBytes(folder / name);
        EXPECT_TRUE(after == before) << "the files are left exactly as found";
    }
}

}  // namespace

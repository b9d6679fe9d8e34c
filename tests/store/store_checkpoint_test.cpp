// Journal checkpoints run on a worker thread: commits on the store's connection never run one,
// the worker does when the journal grows, and the connection gets SQLite's own back afterwards.
#include <gtest/gtest.h>

#include <climits>

#include "wal_checkpointer.h"
#include "store_test_support.h"

namespace {

using engine::WalCheckpointer;

class Checkpoints : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::sqlite::open(folder / "journal.db", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db).ok());
        ASSERT_TRUE(engine::sqlite::execute(db.get(), "PRAGMA journal_mode=WAL").ok());
        ASSERT_TRUE(engine::sqlite::execute(db.get(), "CREATE TABLE rows (n INTEGER)").ok());
    }

    void commitRows(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(engine::sqlite::execute(db.get(), "INSERT INTO rows VALUES (" + std::to_string(++rows) + ")").ok());
        }
    }

    // Frames in the journal now (the passive checkpoint that reports it copies them, too).
    int journalFrames() {
        int frames = -1, copied = -1;
        sqlite3_wal_checkpoint_v2(db.get(), "main", SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
        return frames;
    }

    int rowsSeenByAnotherConnection() {
        engine::sqlite::Database other;
        std::string count;
        if (!engine::sqlite::open(folder / "journal.db", SQLITE_OPEN_READONLY, other).ok()) return -1;
        if (!engine::sqlite::queryText(other.get(), "SELECT count(*) FROM rows", count).ok()) return -1;
        return std::stoi(count);
    }

    host::TempFolder folder = store_test::scratchFolder();
    engine::sqlite::Database db;
    int rows = 0;
};

TEST_F(Checkpoints, CommitsNeverCheckpointOnTheCommittingConnection) {
    WalCheckpointer checkpointer(db.get(), INT_MAX);
    ASSERT_TRUE(checkpointer.running());
    commitRows(1500);  // SQLite on its own would have checkpointed at 1000 frames
    EXPECT_GE(journalFrames(), 1500);
    EXPECT_EQ(checkpointer.checkpointsRun(), 0);
}

TEST_F(Checkpoints, TheWorkerCheckpointsWhenTheJournalGrowsAndLosesNothing) {
    WalCheckpointer checkpointer(db.get(), 50);
    commitRows(500);
    checkpointer.waitIdle();
    EXPECT_GE(checkpointer.checkpointsRun(), 1);
    // A full checkpoint lets the next commit start the journal again from its beginning.
    commitRows(1);
    EXPECT_LT(journalFrames(), 60);
    EXPECT_EQ(rowsSeenByAnotherConnection(), 501);
}

TEST_F(Checkpoints, AfterTheWorkerStopsTheConnectionCheckpointsOnItsOwnAgain) {
    { WalCheckpointer checkpointer(db.get(), INT_MAX); }
    commitRows(1200);
    EXPECT_LT(journalFrames(), 1000);
}

TEST_F(Checkpoints, WithoutAFileThereIsNoWorkerAndNothingChanges) {
    engine::sqlite::Database memory;
    ASSERT_TRUE(engine::sqlite::open(":memory:", SQLITE_OPEN_READWRITE, memory).ok());
    WalCheckpointer checkpointer(memory.get());
    EXPECT_FALSE(checkpointer.running());
    checkpointer.waitIdle();
}

}  // namespace

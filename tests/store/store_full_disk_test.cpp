// A nearly full disk never stops the saving for good: the journal is emptied as soon as a commit is
// refused and the save tried again, so with room for the store and one save's journal every
// finished move is kept. A write error that lasts is said once, and at exit the player is told the
// last moves could not be saved. The process's file-size limit stands in for the full disk.
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace store_test;

TEST(StoreFullDisk, EveryFinishedMoveIsKeptWhenTheDiskHoldsTheStoreAndOneSavesJournal) {
    constexpr int moves = 150;
    for (const rlim_t cap : {rlim_t{64 * 1024}, rlim_t{384 * 1024}}) {
        SCOPED_TRACE("files capped at " + std::to_string(cap / 1024) + " KiB");
        host::TempFolder folder = scratchFolder();
        const int status = runInChild([&] {
            FileSizeCap full(cap);
            LogRecorder log;
            {
                auto store = engine::openSettingsStore(folder.path());
                for (int move = 1; move <= moves; ++move) {
                    if (!saveGame(*store, move)) return 10;
                    // What a start right now would find: the move just finished.
                    if (saveOnDisk(folder / "settings.db") != move) return 11;
                }
            }
            return log.countContaining("settings store") == 0 ? 0 : 12;  // nothing to say
        });
        EXPECT_EQ(status, 0) << "10: a commit refused, 11: a finished move missing, 12: a warning";
        EXPECT_EQ(wholeSave(engine::openSettingsStore(folder.path())->entries()), moves);
    }
}

TEST(StoreFullDisk, ALastingWriteErrorIsSaidOnceAndAtExitTheLostMovesAreNamed) {
    host::TempFolder folder = scratchFolder();
    const int status = runInChild([&] {
        LogRecorder log;
        {
            std::optional<FileSizeCap> nothingWritten;  // until after the store has closed
            auto store = engine::openSettingsStore(folder.path());
            if (!saveGame(*store, 1)) return 10;
            nothingWritten.emplace(1);
            for (int move = 2; move <= 5; ++move) {
                if (saveGame(*store, move)) return 11;
            }
            if (store->getInteger("user_data_game_5_5", 0) != 5) return 12;  // kept in memory
            if (log.countContaining("cannot write to disk") != 1) return 13;
            if (log.countContaining("last moves could not be saved") != 0) return 14;
        }
        if (log.countContaining("last moves could not be saved") != 1) return 15;
        return log.countContaining("cannot write to disk") == 1 ? 0 : 16;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(wholeSave(engine::openSettingsStore(folder.path())->entries()), 1) << "the last save that landed";
}

}  // namespace

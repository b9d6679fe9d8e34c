// The store's file moved away under a running game (its folder removed or renamed, the file
// replaced): the store says so once and saves the whole game at its path again, so the next start
// finds the last move.
#include "store_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace store_test;

struct MoveCase {
    std::string name;
    // Moves the store away from `folder`; answers what now holds the file that was there, if anything.
    std::function<fs::path(const fs::path& folder)> move;
};

const std::vector<MoveCase> moveCases = {
    {"the folder removed",
     [](const fs::path& folder) {
         // The open store keeps its file alive without a name, so there is no path left to inspect
         // and the answer is empty.
         fs::remove_all(folder);
         return fs::path();
     }},
    {"the folder renamed",
     [](const fs::path& folder) {
         fs::rename(folder, folder.string() + "-old");
         return fs::path(folder.string() + "-old") / "settings.db";
     }},
    {"the file renamed",
     [](const fs::path& folder) {
         fs::rename(folder / "settings.db", folder / "old.db");
         return folder / "old.db";
     }},
    {"the file removed",
     [](const fs::path& folder) {
         fs::remove(folder / "settings.db");
         return fs::path();
     }},
    {"the file replaced by another",
     [](const fs::path& folder) {
         // The other file is written outside the folder and then renamed over the store. The path
         // thus names a different file, while the store's own file keeps its bytes but loses its
         // name.
         std::ofstream(folder.parent_path() / "other") << "another program's file";
         fs::rename(folder.parent_path() / "other", folder / "settings.db");
         return fs::path();
     }},
};

TEST(StoreMoved, AFileMovedAwayIsSavedWholeAtItsPathAgain) {
    for (const MoveCase& c : moveCases) {
        // The move has to be noticed both by a commit with new changes and by one with nothing
        // pending.
        for (const bool changedAfter : {true, false}) {
            SCOPED_TRACE(c.name + (changedAfter ? ", then a move" : ", then an idle frame"));
            host::TempFolder root = scratchFolder();
            const fs::path folder = root / "gridz";
            auto store = engine::openSettingsStore(folder);
            ASSERT_TRUE(saveGame(*store, 1));
            // This value does not change after the move, so it reaches the fresh file only if the
            // whole game is written there and not just the changed keys.
            store->setBool("user_data_sound_switch", false);  // written once, never again
            ASSERT_TRUE(store->commit());

            const fs::path movedTo = c.move(folder);
            LogRecorder log;
            if (changedAfter) {
                EXPECT_TRUE(saveGame(*store, 2));
            } else {
                EXPECT_TRUE(store->commit());
            }
            EXPECT_TRUE(saveGame(*store, 3)) << "later saves go to the fresh file";
            EXPECT_EQ(log.countContaining("was removed, renamed or replaced"), 1) << "said once";
            // The store has to close before the folder is opened again, because a second open
            // while it holds the lock gives nullptr.
            store.reset();

            auto reopened = engine::openSettingsStore(folder);
            ASSERT_NE(reopened, nullptr);
            EXPECT_EQ(reopened->getInteger("user_data_game_9_9", 0), 3) << "the last move is at the path";
            EXPECT_FALSE(reopened->getBool("user_data_sound_switch", true)) << "and all that did not change";
            // The rows of one save plus the sound switch: saves 2 and 3 overwrite the keys of save
            // 1 and add none.
            EXPECT_EQ(reopened->entries().size(), entriesPerSave + 1u);
            EXPECT_EQ(integrityOf(folder / "settings.db"), "ok");
            if (!movedTo.empty()) {
                EXPECT_EQ(integrityOf(movedTo), "ok");
                // Saves 2 and 3 must not follow the open file to its new name, so save 1 is still
                // the one found there.
                EXPECT_EQ(saveOnDisk(movedTo), 1) << "the moved file holds the game as saved before the move";
            }
            reopened.reset();
            // The renamed file is left out of the listing check below because old.db stays inside
            // the same folder.
            if (c.name == "the file replaced by another") {
                EXPECT_EQ(readBytes(folder / "settings.db.corrupt-1"), "another program's file")
                    << "what was put there is kept aside";
            } else if (c.name != "the file renamed") {
                EXPECT_EQ(namesIn(folder), std::vector<std::string>{"settings.db"}) << "nothing else is left";
            }
        }
    }
}

TEST(StoreMoved, AFolderMadeAgainIsLockedBeforeTheGameIsSavedThere) {
    for (const bool takenMeanwhile : {false, true}) {
        SCOPED_TRACE(takenMeanwhile ? "another copy started on the new folder" : "nobody else there");
        host::TempFolder root = scratchFolder();
        const fs::path folder = root / "gridz";
        auto store = engine::openSettingsStore(folder);
        ASSERT_TRUE(saveGame(*store, 1));
        fs::remove_all(folder);
        std::unique_ptr<engine::SettingsStore> other;
        // The other store opens the folder anew and holds its lock, so the first store, whose own
        // lock went with the removed folder, must be refused at its next save.
        if (takenMeanwhile) other = engine::openSettingsStore(folder);
        LogRecorder log;
        EXPECT_EQ(saveGame(*store, 2), !takenMeanwhile) << "the game is saved only where no other copy plays";
        if (takenMeanwhile) {
            EXPECT_EQ(log.countContaining("cannot lock the folder"), 1);
            other.reset();
            // Nothing is set again before this commit: save 2 was refused but stayed pending, and
            // closing the other store freed the lock.
            EXPECT_TRUE(store->commit()) << "once the other copy is gone, the whole game is saved";
        } else {
            // The refusal shows that the lock was taken on the folder made again, not just held on
            // the removed one.
            EXPECT_EQ(engine::openSettingsStore(folder), nullptr) << "a second copy is refused";
        }
        store.reset();
        EXPECT_EQ(wholeSave(engine::openSettingsStore(folder)->entries()), 2);
    }
}

TEST(StoreMoved, AFolderThatCannotBeMadeAgainKeepsTheGameInMemoryAndSaysSoOnce) {
    host::TempFolder root = scratchFolder();
    const fs::path folder = root / "gridz";
    auto store = engine::openSettingsStore(folder);
    ASSERT_TRUE(saveGame(*store, 1));
    fs::remove_all(folder);
    // The temporary stream closes at the end of the statement, leaving a plain file at the path
    // where a folder is needed.
    std::ofstream(folder) << "a file in the folder's place";  // nothing can make the folder now
    LogRecorder log;
    // Saves 2, 3 and 4 all fail, yet the log gets one line for the whole outage and memory ends at
    // 4.
    for (int number = 2; number < 5; ++number) EXPECT_FALSE(saveGame(*store, number));
    EXPECT_EQ(log.countContaining("cannot write to disk"), 1);
    EXPECT_EQ(store->getInteger("user_data_game_0_0", 0), 4);

    fs::remove(folder);
    // This commit has no new change to carry. It succeeds by writing what the three refused saves
    // left in memory, so the reopened store holds save 4.
    EXPECT_TRUE(store->commit()) << "the folder can be made again: the whole game is saved";
    EXPECT_EQ(log.countContaining("reach the disk again"), 1);
    store.reset();
    EXPECT_EQ(wholeSave(engine::openSettingsStore(folder)->entries()), 4);
}

}  // namespace

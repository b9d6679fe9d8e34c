// The database and its "-wal", "-shm" and "-journal" companions are one set: anything but a regular
// file in the database's place moves the whole set aside, in a companion's place that companion
// alone; a symlink's target is never touched, and a clean exit leaves the database alone in its
// folder.
#include "store_test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace {

using namespace store_test;

// Uses lstat so that a symlink is judged itself and not through its target. The mask drops the
// file type and keeps the permission bits. A failed call gives 0, which cannot pass for the 0644
// the tests expect.
unsigned modeOf(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

// A real store file outside the data folder, open to others, that a symlink may point at.
fs::path outsideStore(const fs::path& where) {
    fs::create_directories(where);
    // The store is a temporary that closes at the end of this statement, so its data is in the
    // file before the mode is set and before anyone reads the bytes.
    engine::openSettingsStore(where)->setInteger("usaer_data_score", 999);
    fs::permissions(where / "settings.db", fs::perms(0644));
    return where / "settings.db";
}

// A recipe for putting something other than a regular file at a path. The type is what
// symlink_status must report once the thing has been moved, which proves that the thing itself was
// renamed and not replaced or followed.
struct StrayKind {
    std::string name;
    std::function<void(const fs::path& at, const fs::path& outside)> make;
    fs::file_type type;
};

// Only the link to a real store uses the outside path. The dangling link covers the case where
// following it finds nothing, so an existence check that follows links would miss it.
const std::vector<StrayKind> strayKinds = {
    {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }, fs::file_type::directory},
    {"a symlink to a store outside", [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside, at); },
     fs::file_type::symlink},
    {"a dangling symlink", [](const fs::path& at, const fs::path&) { fs::create_symlink("/nonexistent/x", at); },
     fs::file_type::symlink},
    {"a named pipe", [](const fs::path& at, const fs::path&) { ::mkfifo(at.c_str(), 0600); }, fs::file_type::fifo},
};

TEST(StoreFileSet, AnythingButAFileInTheDatabasesPlaceMovesTheSetAsideAndAFreshStoreWorks) {
    for (const StrayKind& kind : strayKinds) {
        SCOPED_TRACE(kind.name + " as settings.db");
        host::TempFolder root = scratchFolder();
        const fs::path folder = root / "gridz";
        const fs::path outside = outsideStore(root / "elsewhere");
        // Taken before the link is made, so any write through it shows up as a difference at the
        // end.
        const std::string outsideBytes = readBytes(outside);
        fs::create_directories(folder);
        kind.make(folder / "settings.db", outside);

        // Recording has to begin before the open, since the open is what logs the move.
        LogRecorder log;
        auto store = engine::openSettingsStore(folder);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->entries().empty());
        EXPECT_EQ(log.countContaining("moved it aside to " + (folder / "settings.db.corrupt-1").string()), 1);
        // The status is read without following links; following the dangling one would report that
        // nothing is there.
        EXPECT_EQ(fs::symlink_status(folder / "settings.db.corrupt-1").type(), kind.type);

        store->setInteger("usaer_data_score", 77);
        EXPECT_TRUE(store->commit()) << "the fresh store reaches the disk";
        // An open store keeps its folder to itself, so this one must close before the next line
        // opens it again, or that open would return null.
        store.reset();
        EXPECT_EQ(engine::openSettingsStore(folder)->getInteger("usaer_data_score", 0), 77);
        EXPECT_EQ(integrityOf(folder / "settings.db"), "ok");
        EXPECT_EQ(readBytes(outside), outsideBytes) << "the symlink's target is left alone";
        EXPECT_EQ(modeOf(outside), 0644u);
    }
}

// SQLite only ever makes regular files beside its database: anything else there was never its own,
// so it goes aside alone and the saved game beside it resumes.
TEST(StoreFileSet, AStrayCompanionIsMovedAsideAloneAndTheSavedGameResumes) {
    // Four kinds times three suffixes gives twelve cases, each in a folder of its own, so a
    // leftover from one cannot take the corrupt-1 name in the next.
    for (const StrayKind& kind : strayKinds) {
        for (const std::string suffix : {"-wal", "-shm", "-journal"}) {
            SCOPED_TRACE(kind.name + " as settings.db" + suffix);
            host::TempFolder root = scratchFolder();
            const fs::path folder = root / "gridz";
            const fs::path outside = outsideStore(root / "elsewhere");
            const std::string outsideBytes = readBytes(outside);
            // Saves and closes at once. A clean close leaves only settings.db, so the companion's
            // name is free for the stray thing.
            engine::openSettingsStore(folder)->setInteger("usaer_data_score", 5);
            kind.make(folder / ("settings.db" + suffix), outside);

            LogRecorder log;
            auto store = engine::openSettingsStore(folder);
            ASSERT_NE(store, nullptr);
            EXPECT_EQ(store->getInteger("usaer_data_score", 0), 5) << "the saved game resumes";
            EXPECT_EQ(log.countContaining("has a " + suffix + " that is"), 1);
            // The suffix stays at the end: a stray settings.db-wal becomes
            // settings.db.corrupt-1-wal.
            EXPECT_EQ(log.countContaining("moved it aside to " + (folder / ("settings.db.corrupt-1" + suffix)).string()),
                      1);
            EXPECT_EQ(fs::symlink_status(folder / ("settings.db.corrupt-1" + suffix)).type(), kind.type);
            EXPECT_FALSE(fs::exists(folder / "settings.db.corrupt-1")) << "the database stays where it is";

            store->setInteger("usaer_data_score", 77);
            EXPECT_TRUE(store->commit()) << "new moves reach the disk";
            store.reset();
            EXPECT_EQ(engine::openSettingsStore(folder)->getInteger("usaer_data_score", 0), 77);
            EXPECT_EQ(integrityOf(folder / "settings.db"), "ok");
            EXPECT_EQ(readBytes(outside), outsideBytes) << "the symlink's target is left alone";
            EXPECT_EQ(modeOf(outside), 0644u);
        }
    }
}

TEST(StoreFileSet, AStrayCompanionInAFolderThatCannotBeWrittenLeavesTheSavedGameShown) {
    host::TempFolder folder = scratchFolder();
    { engine::openSettingsStore(folder.path())->setInteger("usaer_data_score", 5); }
    // The order matters: the stray folder goes in while its parent can still be written. The
    // database is opened to everyone so that only the parent's mode, which forbids renaming,
    // stands in the way of the child's user.
    fs::create_directory(folder / "settings.db-wal");
    fs::permissions(folder / "settings.db", fs::perms(0666));
    fs::permissions(folder.path(), fs::perms(0555));
    // The change of user stays in a child process and cannot affect later tests. The exit status
    // names the step that failed: 10 for the user change, 11 for the saved game, 12 for the
    // message about the folder, 13 for the message about saving.
    const int status = runInChild([&] {
        // Root ignores file modes, so without this step the move would succeed and the test would
        // prove nothing.
        if (!beAUserWhomModesStop()) return 10;
        LogRecorder log;
        auto store = engine::openSettingsStore(folder.path());
        if (!store || store->getInteger("usaer_data_score", 0) != 5) return 11;
        if (log.countContaining("is a folder that cannot be moved aside") != 1) return 12;
        return log.countContaining("cannot save") == 1 ? 0 : 13;
    });
    // Gives back write permission, without which the entries of the folder could not be deleted
    // afterwards.
    fs::permissions(folder.path(), fs::perms(0700));
    EXPECT_EQ(status, 0) << "11: the saved game is not shown";
    // Both names are unchanged: nothing was moved and no new file appeared.
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"settings.db", "settings.db-wal"}));
}

TEST(StoreFileSet, ACleanExitLeavesTheDatabaseAloneWithNoJournal) {
    host::TempFolder folder = scratchFolder();
    {
        auto store = engine::openSettingsStore(folder.path());
        for (int i = 0; i < 100; ++i) store->setInteger("user_data_game_" + std::to_string(i), i);
        ASSERT_TRUE(store->commit());
        // Set after the last commit, so it reaches the disk only if closing the store saves it.
        store->setInteger("usaer_data_score", 3);  // left to the destructor, as at exit
    }
    // SQLite removes its journal files when the last connection closes properly; one left here
    // would mean a connection still open or an unfinished close.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"settings.db"});
    EXPECT_EQ(engine::openSettingsStore(folder.path())->getInteger("usaer_data_score", 0), 3);
}

TEST(StoreFileSet, AFolderNamedLikeAUriHoldsTheStoreItself) {
    host::TempFolder root = scratchFolder();
    // Read as a SQLite URI, %41 would turn into "A", the part after ? would ask for read-only
    // access and # would cut off the rest. The single folder name and the successful save below
    // show that the path is taken literally.
    const fs::path folder = root / "games%41?mode=ro#x";
    engine::openSettingsStore(folder)->setInteger("usaer_data_score", 12);
    EXPECT_EQ(engine::openSettingsStore(folder)->getInteger("usaer_data_score", 0), 12);
    EXPECT_EQ(namesIn(root.path()), std::vector<std::string>{folder.filename().string()});
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"settings.db"});
}

TEST(StoreLock, AFolderOpenInOneStoreIsRefusedToASecondUntilTheFirstCloses) {
    host::TempFolder folder = scratchFolder();
    auto first = engine::openSettingsStore(folder.path());
    ASSERT_NE(first, nullptr);
    first->setInteger("usaer_data_score", 4);
    // Refusal is a null result, and it applies even within one process. The first store is
    // unharmed by the attempt: its value is read back after it closes.
    EXPECT_EQ(engine::openSettingsStore(folder.path()), nullptr);
    first.reset();
    auto second = engine::openSettingsStore(folder.path());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getInteger("usaer_data_score", 0), 4);
}

TEST(StoreLock, AStoreHeldByAKilledProcessNeverBlocksTheNextStart) {
    host::TempFolder folder = scratchFolder();
    StoreHoldingChild child(folder.path(), 8);
    // Waits for the child's save to be confirmed; before that, the child might not hold the folder
    // yet and the refusal below would depend on timing.
    ASSERT_TRUE(child.committed());
    EXPECT_EQ(engine::openSettingsStore(folder.path()), nullptr) << "a live holder keeps the folder";
    // A killed process runs no destructors, so its hold has to end with the process itself. A mere
    // marker file on disk would stay behind and block the next open.
    child.killNow();
    auto store = engine::openSettingsStore(folder.path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInteger("usaer_data_score", 0), 8);
}

}  // namespace

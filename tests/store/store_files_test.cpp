// Who may read the store's folder and files.
#include "store_test_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>


namespace {

using namespace store_test;

// Keeping the low 07777 bits drops the file type but retains the set-id and sticky bits, so a
// stray one would also break a comparison with 0700. A failed stat gives 0, which matches none of
// the modes expected below.
unsigned modeOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

// Sets the process umask for the scope of a test.
class UmaskScope {
public:
    // umask returns the mask it replaces, which the destructor puts back; a copy would restore it
    // a second time.
    explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskScope() { ::umask(old_); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t old_;
};

TEST(StoreFiles, FolderAndFilesAreOwnerOnlyWhateverTheUmask) {
    host::TempFolder root = scratchFolder();
    // A mask of 0 takes nothing away from a requested mode, so the narrow modes checked below
    // cannot come from the umask.
    UmaskScope permissive(0);
    fs::path folder = root / "share/gridz";
    auto store = engine::openSettingsStore(folder);
    store->setInteger("usaer_data_score", 1);
    ASSERT_TRUE(store->commit());
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(root / "share"), 0700u) << "a folder made above the data folder";
    // The store is still open here, so its -wal and -shm files exist to be checked.
    for (const char* name : {"settings.db", "settings.db-wal", "settings.db-shm"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(folder / name));
        EXPECT_EQ(modeOf(folder / name), 0600u);
    }
}

TEST(StoreFiles, AnExistingFileOpenToOthersIsNarrowedToTheOwner) {
    host::TempFolder folder = scratchFolder();
    { engine::openSettingsStore(folder.path())->setInteger("usaer_data_score", 9); }
    fs::permissions(folder / "settings.db", fs::perms(0644));
    auto store = engine::openSettingsStore(folder.path());
    EXPECT_EQ(modeOf(folder / "settings.db"), 0600u);
    EXPECT_EQ(store->getInteger("usaer_data_score", 0), 9);
}

TEST(StoreFiles, AnExistingFolderKeepsItsMode) {
    host::TempFolder folder = scratchFolder();
    fs::permissions(folder.path(), fs::perms(0750));
    engine::openSettingsStore(folder.path());
    EXPECT_EQ(modeOf(folder.path()), 0750u);
}

}  // namespace

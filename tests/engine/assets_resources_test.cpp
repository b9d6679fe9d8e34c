/*
 * Builds a small folder tree on disk for each test and checks which file a relative name leads to.
 * Each file's text names the folder it was written to, so reading a name back shows which folder
 * won. Added folders are searched in list order and the root comes last. Names and search paths
 * that would leave the root are refused with a log line, and a set of in-memory files can take the
 * place of the disk.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets.h"
#include "render_test_support.h"

namespace {

using enginetest::LogCapture;

// A root with the same name in several folders, to see which one wins.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name is part of the path, so tests of this fixture do not share a folder.
        root = std::filesystem::temp_directory_path() /
               ("gridz_resources_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left files here, and they would change which
        // names are found.
        std::filesystem::remove_all(root);
        // The empty name creates the root itself.
        for (const char* folder : {"", "res", "sound"}) std::filesystem::create_directories(root / folder);
        write("both.txt", "root");
        write("res/both.txt", "res");
        write("sound/both.txt", "sound");
        write("res/only_res.txt", "res");
        write("top.txt", "root");
        resources.setRoot(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test reads it. The folder must already exist.
    void write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }
    std::string read(const std::string& name) {
        const auto bytes = resources.readFile(name);
        // The marker keeps a missing file apart from an empty one, which reads as "".
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }

    std::filesystem::path root;
    engine::Resources resources;
};

TEST_F(ResourcesTest, FoldersAddedInFrontAreSearchedFirstThenTheRoot) {
    resources.addSearchPath("res");
    resources.addSearchPath("sound");
    // Each folder goes to the front by default, so the one added last is searched first.
    EXPECT_EQ(resources.searchPaths(), (std::vector<std::string>{"sound", "res"}));
    EXPECT_EQ(read("both.txt"), "sound");
    EXPECT_EQ(read("only_res.txt"), "res");
    EXPECT_EQ(read("top.txt"), "root");
    EXPECT_EQ(read("absent.txt"), "<none>");
}

TEST_F(ResourcesTest, AddingAtTheBackAndReAddingMovesAFolder) {
    resources.addSearchPath("sound");
    // Passing false appends the folder, so sound keeps its place in front.
    resources.addSearchPath("res", false);
    EXPECT_EQ(read("both.txt"), "sound");
    // Adding a listed folder again moves it to the front and leaves no second entry.
    resources.addSearchPath("res");
    EXPECT_EQ(resources.searchPaths(), (std::vector<std::string>{"res", "sound"}));
    EXPECT_EQ(read("both.txt"), "res");
    resources.clearSearchPaths();
    EXPECT_EQ(read("both.txt"), "root");
}

TEST_F(ResourcesTest, NamesThatLeaveTheRootAreRefusedWithALogLine) {
    write("res/inner.txt", "inner");
    resources.addSearchPath("res");
    // The rule looks at the name, not at where it ends up: "a/../top.txt" would stay inside the
    // root and is still refused. The last name needs its explicit length of 9, because without it
    // the string would stop at the NUL and become the valid "top.txt".
    const std::string escapes[] = {"../outside.txt", "res/../../outside.txt", "/etc/passwd", "", "a/../top.txt", "res/..",
                                   std::string("top.txt\0x", 9)};
    for (const std::string& name : escapes) {
        // A new capture for each name makes the count of one apply to that name alone.
        LogCapture log;
        EXPECT_FALSE(resources.fullPath(name)) << name;
        EXPECT_EQ(log.count("refused"), 1u) << name;
    }
    LogCapture log;
    resources.addSearchPath("..");
    resources.addSearchPath("/tmp");
    EXPECT_EQ(log.count("search path refused"), 2u);
    EXPECT_EQ(resources.searchPaths(), (std::vector<std::string>{"res"}));
    EXPECT_EQ(read("inner.txt"), "inner");
}

TEST_F(ResourcesTest, FilesOverTheSizeLimitAreNotRead) {
    LogCapture log;
    EXPECT_FALSE(resources.readFile("top.txt", 3));
    // The file holds "root", four bytes, so a limit equal to the size still passes.
    EXPECT_TRUE(resources.readFile("top.txt", 4));
    EXPECT_FALSE(resources.readFile("res"));  // a folder is not a file
}

// Files held in memory replace the disk: the same search order over them, the same limits, and a
// file that is only on disk is not found.
TEST_F(ResourcesTest, FilesInMemoryAreSearchedInsteadOfTheDisk) {
    auto files = std::make_shared<engine::MemoryFiles>();
    const auto bytes = [](const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    files->add(root / "res" / "both.txt", bytes("memory res"));
    files->add(root / "both.txt", bytes("memory root"));
    // The "./" here and the "//" below must be normalised when added, or the plain paths built
    // from the search folders would not match.
    files->add(root / "sound/./deep.txt", bytes("deep"));
    files->add(root / "sound//deeper.txt", bytes("deeper"));
    resources.setFiles(files);
    resources.addSearchPath("res");
    resources.addSearchPath("sound");
    // Sound is searched first, but its both.txt exists on disk alone, so the next folder, res,
    // supplies the file.
    EXPECT_EQ(read("both.txt"), "memory res");
    EXPECT_EQ(read("deep.txt"), "deep");
    EXPECT_EQ(read("deeper.txt"), "deeper");
    EXPECT_NE(files->find(root / "res" / "." / "both.txt"), nullptr);
    EXPECT_NE(files->find(root / "sound" / ".." / "res" / "both.txt"), nullptr);
    EXPECT_EQ(read("only_res.txt"), "<none>") << "only on disk";
    EXPECT_EQ(resources.fullPath("both.txt"), root / "res" / "both.txt");
    EXPECT_FALSE(resources.readFile("deep.txt", 3));
    LogCapture log;
    EXPECT_FALSE(resources.fullPath("../both.txt"));
    EXPECT_EQ(log.count("refused"), 1u);
    // A null set switches back to the disk, where sound/both.txt exists and wins again.
    resources.setFiles(nullptr);
    EXPECT_EQ(read("both.txt"), "sound");
}

}  // namespace

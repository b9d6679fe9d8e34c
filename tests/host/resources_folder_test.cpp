#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/resources_folder.h"

namespace host {
namespace {

namespace fs = std::filesystem;

class ResourceFolderTest : public testing::Test {
protected:
    // The folder is named after the test, so two tests of this fixture running at once do not
    // share it. Removing it first clears what an interrupted run left behind.
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / (std::string("gridz-resources-") + test->name());
        fs::remove_all(root_);
        // "tree/res" holds its plist one level down, yet the tests expect "tree" itself as the
        // answer; the other two hold it directly. Both layouts have to be recognised.
        for (const char* folder : {"env", "tree/res", "prefix/share/gridz/Resources"}) {
            fs::create_directories(root_ / folder);
            std::ofstream(root_ / folder / "all_image.plist") << "<plist/>";
        }
        fs::create_directories(root_ / "prefix/bin");
        fs::create_directories(root_ / "empty");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_F(ResourceFolderTest, PlacesAreTriedInOrder) {
    const fs::path env = root_ / "env", tree = root_ / "tree", missing = root_ / "missing";
    // Neither program file is created, and build/bin does not exist at all: the search needs just
    // the path to start from. From prefix/bin it leads to prefix/share/gridz/Resources.
    const fs::path exe = root_ / "prefix/bin/gridz", builtExe = root_ / "build/bin/gridz";
    const fs::path installed = root_ / "prefix/share/gridz/Resources";
    const struct {
        std::optional<fs::path> env;
        fs::path tree;
        fs::path exe;
        fs::path expected;
    } cases[] = {
        {env, tree, exe, env},
        {std::nullopt, tree, exe, installed},  // installed beats the tree it was built from
        {std::nullopt, missing, exe, installed},
        {std::nullopt, tree, builtExe, tree},  // a program in its build folder
        {std::nullopt, tree, fs::path(), tree},  // its own file unknown: nothing beside the working folder
    };
    for (const auto& c : cases) {
        const auto found = findResources({c.env, c.tree, c.exe});
        ASSERT_TRUE(found) << found.error();
        EXPECT_EQ(*found, c.expected);
    }
}

// The Debian package puts the programs in games/ and the resources under share/games/gridz.
TEST_F(ResourceFolderTest, TheInstallLayoutSaysWhereTheProgramsLook) {
    const fs::path packaged = root_ / "usr/share/games/gridz/Resources";
    fs::create_directories(packaged);
    std::ofstream(packaged / "all_image.plist") << "<plist/>";
    ResourcePlaces places{std::nullopt, root_ / "missing", root_ / "usr/games/gridz"};
    EXPECT_FALSE(findResources(places)) << "the plain layout's place is not the package's";
    places.installed = "../share/games/gridz/Resources";
    const auto found = findResources(places);
    ASSERT_TRUE(found) << found.error();
    // Paths compare by their text, so the ".." must be gone from the answer: usr/games plus
    // ../share/games/gridz/Resources gives usr/share/games/gridz/Resources. usr/games is not on
    // disk here, so the ".." has to be folded away before the file is looked for.
    EXPECT_EQ(*found, packaged);
}

TEST_F(ResourceFolderTest, AMistypedEnvironmentFolderIsAnErrorNotAFallback) {
    // One folder is missing and the other exists without a plist. The tree and the installed place
    // would both do, so a success here would mean the setting was silently passed over.
    for (const fs::path& env : {root_ / "nope", root_ / "empty"}) {
        const auto found = findResources({env, root_ / "tree", root_ / "prefix/bin/gridz"});
        ASSERT_FALSE(found);
        EXPECT_NE(found.error().find("GRIDZ_RESOURCES=" + env.string()), std::string::npos);
    }
}

TEST_F(ResourceFolderTest, NothingFoundSaysWhereItLooked) {
    // Empties the installed place, so that with no environment folder and a missing tree there is
    // nothing left to find.
    fs::remove_all(root_ / "prefix/share");
    const auto found = findResources({std::nullopt, root_ / "missing", root_ / "prefix/bin/gridz"});
    ASSERT_FALSE(found);
    const std::string& message = found.error();
    EXPECT_NE(message.find((root_ / "missing").string()), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

TEST_F(ResourceFolderTest, AFileIsNotAFolder) {
    // The path exists, so a test for existence alone would not be enough to turn it down.
    std::ofstream(root_ / "plain") << "x";
    const auto found = findResources({root_ / "plain", root_ / "tree", root_ / "prefix/bin/gridz"});
    EXPECT_FALSE(found);
}

}  // namespace
}  // namespace host

// A game killed at any moment leaves a store that opens, passes SQLite's integrity check and
// holds exactly one whole save, never parts of two.
#include "store_test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>

#include <algorithm>
#include <cstdint>
#include <random>

namespace {

using namespace store_test;

constexpr int rounds = 200;
// Saves until it is killed, telling the parent through `progress` when the store is open ('o')
// and after every commit that succeeded ('s').
[[noreturn]] void saveUntilKilled(const fs::path& folder, int progress) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    auto store = engine::openSettingsStore(folder);
    if (::write(progress, "o", 1) != 1) ::_exit(3);
    for (int number = store->getInteger("usaer_data_last_score", 0) + 1;; ++number) {
        if (!saveGame(*store, number)) ::_exit(4);
        if (::write(progress, "s", 1) != 1) ::_exit(3);
    }
}

unsigned seedForRun() {
    if (const char* fixed = std::getenv("GRIDZ_STORE_CRASH_SEED")) {
        return static_cast<unsigned>(std::stoul(fixed));
    }
    return std::random_device{}();
}

// Reads `count` progress bytes (fewer when the child is gone) and returns how many were saves.
int readProgress(int progress, size_t count) {
    int saves = 0;
    char bytes[256];
    while (count > 0) {
        ssize_t got = ::read(progress, bytes, std::min(count, sizeof bytes));
        if (got <= 0) break;
        saves += static_cast<int>(std::count(bytes, bytes + got, 's'));
        count -= static_cast<size_t>(got);
    }
    return saves;
}

struct Kill {
    int status = 0;
    int reportedSaves = 0;  // commits the child saw succeed before it died
};

// Starts a saving child and kills it at a random moment: most often a little after its open or
// one of its first saves, sometimes during the open itself.
Kill killSavingChild(const fs::path& folder, std::mt19937& rng) {
    int progress[2];
    if (::pipe(progress) != 0) return {};
    pid_t child = ::fork();
    if (child == 0) saveUntilKilled(folder, progress[1]);
    ::close(progress[1]);
    if (child < 0) {
        ::close(progress[0]);
        return {};
    }
    Kill kill;
    if (rng() % 8 != 0) kill.reportedSaves = readProgress(progress[0], 1 + rng() % 3);
    ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 3000)(rng)));
    ::kill(child, SIGKILL);
    ::waitpid(child, &kill.status, 0);
    kill.reportedSaves += readProgress(progress[0], SIZE_MAX);
    ::close(progress[0]);
    return kill;
}

TEST(StoreCrash, AKilledGameLeavesExactlyOneWholeSaveWithEveryFinishedCommit) {
    const unsigned seed = seedForRun();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (rerun with GRIDZ_STORE_CRASH_SEED=" +
                 std::to_string(seed) + ")");
    std::mt19937 rng(seed);
    host::TempFolder folder = scratchFolder();
    int lastSave = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Kill kill = killSavingChild(folder.path(), rng);
        ASSERT_TRUE(WIFSIGNALED(kill.status) && WTERMSIG(kill.status) == SIGKILL) << "the child ended by itself";

        auto store = engine::openSettingsStore(folder.path());
        std::vector<engine::SettingsStore::Entry> entries = store->entries();
        ASSERT_EQ(integrityOf(folder / "settings.db"), "ok");
        for (const std::string& name : namesIn(folder.path())) {
            ASSERT_EQ(name.find("corrupt"), std::string::npos) << "the store was moved aside";
        }
        int number = entries.empty() && lastSave == 0 ? 0 : wholeSave(entries);
        ASSERT_NE(number, -1) << "the save is torn";
        // Every commit the child saw succeed is there; at most one more finished unreported.
        ASSERT_GE(number, lastSave + kill.reportedSaves) << "a finished commit was lost";
        ASSERT_LE(number, lastSave + kill.reportedSaves + 1);
        lastSave = number;
    }
    RecordProperty("saves", lastSave);
}

}  // namespace

// A game killed at any moment leaves a store that opens, passes SQLite's integrity check and
// holds exactly one whole save, never parts of two.
#include "store_test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>

#include <random>

namespace {

using namespace store_test;

constexpr int rounds = 200;
constexpr int entriesPerSave = 104;

// One save as the game makes it, with the save number in every value.
void save(engine::SettingsStore& store, int number) {
    char key[32];
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            std::snprintf(key, sizeof key, "user_data_game_%d_%d", i, j);
            store.setInteger(key, number);
        }
    }
    store.setInteger("usaer_data_last_score", number);
    for (int k = 0; k < 3; ++k) {
        std::snprintf(key, sizeof key, "user_data_bottom_%d", k);
        store.setInteger(key, number);
    }
    store.commit();
}

// Tells the parent through `ready` once the store is open, then saves until it is killed.
[[noreturn]] void saveUntilKilled(const fs::path& folder, int ready) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    auto store = engine::openSettingsStore(folder);
    if (::write(ready, "r", 1) != 1) ::_exit(3);
    for (int number = store->getInteger("usaer_data_last_score", 0) + 1;; ++number) save(*store, number);
}

unsigned seedForRun() {
    if (const char* fixed = std::getenv("GRIDZ_STORE_CRASH_SEED")) {
        return static_cast<unsigned>(std::stoul(fixed));
    }
    return std::random_device{}();
}

// The save number held by every entry, or -1 when they disagree or some are missing.
int wholeSave(const std::vector<engine::SettingsStore::Entry>& entries) {
    if (entries.size() != entriesPerSave) return -1;
    for (const auto& entry : entries) {
        if (entry.value != entries.front().value || entry.type != engine::SettingsStore::Type::Integer) {
            return -1;
        }
    }
    return entries.front().value;
}

TEST(StoreCrash, AKilledGameLeavesExactlyOneWholeSave) {
    const unsigned seed = seedForRun();
    SCOPED_TRACE("seed " + std::to_string(seed) +
                 " (rerun with GRIDZ_STORE_CRASH_SEED=" + std::to_string(seed) + ")");
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMicros(0, 5000);
    TempFolder folder;
    int lastSave = 0;
    int killedMidSave = 0;
    for (int round = 0; round < rounds; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveUntilKilled(folder.path(), ready[1]);
        ::close(ready[1]);
        // Most kills land among the saves; one round in eight may also hit the opening.
        char byte = 0;
        if (rng() % 8 != 0 && ::read(ready[0], &byte, 1) != 1) {
            ADD_FAILURE() << "the child could not open the store";
        }
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the child ended by itself";

        auto store = engine::openSettingsStore(folder.path());
        std::vector<engine::SettingsStore::Entry> entries = store->entries();
        ASSERT_EQ(integrityOf(folder / "settings.db"), "ok") << "round " << round;
        for (const std::string& name : namesIn(folder.path())) {
            ASSERT_EQ(name.find("corrupt"), std::string::npos)
                << "round " << round << ": the store was moved aside";
        }
        if (entries.empty() && lastSave == 0) continue;  // killed before the first save
        int number = wholeSave(entries);
        ASSERT_GE(number, lastSave) << "round " << round << ": the save is torn or went back";
        killedMidSave += number == lastSave;
        lastSave = number;
    }
    EXPECT_GT(rounds - killedMidSave, rounds / 2) << "most children got to save before the kill";
    RecordProperty("saves", lastSave);
    RecordProperty("rounds_without_a_new_save", killedMidSave);
}

}  // namespace

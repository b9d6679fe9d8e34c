// The backend kit's entry store: commit() hands save() what changed, keeps the changes while
// save() refuses them, and says so once for a run of refusals.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/entry_store.h"
#include "render_test_support.h"

namespace engine {
namespace {

using Entry = SettingsStore::Entry;
using Type = SettingsStore::Type;

// Records what each save was given and refuses while `refusing` is set.
class RecordingStore final : public EntryStore {
public:
    using EntryStore::EntryStore;
    bool refusing = false;
    std::vector<std::vector<Entry>> given;

private:
    Result<void> save(const std::vector<Entry>& changes) override {
        given.push_back(changes);
        if (refusing) return fail("refused");
        return {};
    }
};

TEST(EntryStore, CommitHandsOverTheChangesUntilASaveKeepsThem) {
    enginetest::LogCapture log;
    RecordingStore store({{"kept", Type::Integer, 1}}, "saving works again");
    store.setInteger("kept", 1);  // the value it already holds: no change
    store.setInteger("score", 5);
    store.refusing = true;
    EXPECT_FALSE(store.commit());
    store.setBool("sound", false);
    EXPECT_FALSE(store.commit());
    store.refusing = false;
    EXPECT_TRUE(store.commit());
    EXPECT_TRUE(store.commit());

    const std::vector<Entry> first = {{"score", Type::Integer, 5}};
    const std::vector<Entry> both = {{"score", Type::Integer, 5}, {"sound", Type::Boolean, 0}};
    EXPECT_EQ(store.given, (std::vector<std::vector<Entry>>{first, both, both, {}}))
        << "refused changes are handed over again; after a kept save there are none";
    EXPECT_EQ(log.lines, (std::vector<std::string>{"settings: refused", "settings: saving works again"}));
    EXPECT_EQ(store.entries(), (std::vector<Entry>{{"kept", Type::Integer, 1}, {"score", Type::Integer, 5},
                                                   {"sound", Type::Boolean, 0}}));
}

}  // namespace
}  // namespace engine

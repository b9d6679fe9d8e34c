// The entries every settings store keeps in memory: typed reads, which writes are changes, and
// the one warning for a run of failed saves.
#include <gtest/gtest.h>

#include <vector>

#include "render_test_support.h"
#include "settings/save_failure_log.h"
#include "settings/typed_entries.h"

namespace engine {
namespace {

using Entry = SettingsStore::Entry;
using Type = SettingsStore::Type;
using Entries = std::vector<Entry>;

// Replays a table row through the typed setters. Entry holds a boolean as a number, so any value
// but 0 is written as true.
void write(TypedEntries& entries, const Entry& entry) {
    if (entry.type == Type::Boolean) {
        entries.setBool(entry.key, entry.value != 0);
    } else {
        entries.setInteger(entry.key, entry.value);
    }
}

// What must reach the disk after some writes to saved entries: every entry whose type or value
// differs from what was saved, once, with its last value, in the order it first changed.
TEST(TypedEntries, OnlyWritesThatChangeAnEntryAreChanges) {
    const struct {
        const char* name;
        Entries saved, writes, changes;
    } cases[] = {
        {"a new key", {}, {{"a", Type::Integer, 0}}, {{"a", Type::Integer, 0}}},
        {"the value it holds", {{"a", Type::Integer, 7}}, {{"a", Type::Integer, 7}}, {}},
        {"the boolean it holds", {{"b", Type::Boolean, 1}}, {{"b", Type::Boolean, 1}}, {}},
        {"another value", {{"a", Type::Integer, 7}}, {{"a", Type::Integer, 8}}, {{"a", Type::Integer, 8}}},
        {"the same number as the other type", {{"a", Type::Integer, 1}}, {{"a", Type::Boolean, 1}},
         {{"a", Type::Boolean, 1}}},
        {"changed twice", {{"a", Type::Integer, 7}}, {{"a", Type::Integer, 8}, {"a", Type::Integer, 9}},
         {{"a", Type::Integer, 9}}},
        {"changed and changed back", {{"a", Type::Integer, 7}}, {{"a", Type::Integer, 8}, {"a", Type::Integer, 7}},
         {{"a", Type::Integer, 7}}},
        {"in the order of first change", {},
         {{"c", Type::Integer, 1}, {"a", Type::Boolean, 0}, {"c", Type::Integer, 2}},
         {{"c", Type::Integer, 2}, {"a", Type::Boolean, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each row, so no change carries over. Building it from saved entries
        // must not count as a change, which the next check confirms before any write.
        TypedEntries entries(c.saved);
        EXPECT_FALSE(entries.changed());
        for (const Entry& entry : c.writes) write(entries, entry);
        // Order and type count here as well as value. A write is compared with the entry as it
        // stands, and a changed key stays listed: with 7 saved, writing 8 and then 7 still gives
        // a=7. Writing c, a, c gives c before a, with c holding its last value 2.
        EXPECT_EQ(entries.changes(), c.changes);
        EXPECT_EQ(entries.changed(), !c.changes.empty());
    }
}

TEST(TypedEntries, ReadsGiveTheDefaultForAbsentKeysAndTheOtherType) {
    const TypedEntries entries({{"n", Type::Integer, 5}, {"t", Type::Boolean, 1}, {"f", Type::Boolean, 0},
                                {"n", Type::Integer, 6}});  // the later of two entries with one key counts
    EXPECT_EQ(entries.getInteger("n", -1), 6);
    EXPECT_EQ(entries.getInteger("absent", -1), -1);
    // The entry t holds 1, but as a boolean, so an integer read gives the default -1 and not a
    // converted 1.
    EXPECT_EQ(entries.getInteger("t", -1), -1);
    EXPECT_TRUE(entries.getBool("t", false));
    // The default is the opposite of the stored value here and in the read above, so a pass means
    // the entry itself was read.
    EXPECT_FALSE(entries.getBool("f", true));
    EXPECT_TRUE(entries.getBool("n", true));
    // The four entries given as n, t, f, n come back as three, sorted by key, with the duplicate n
    // merged into its later value 6.
    EXPECT_EQ(entries.all(), (Entries{{"f", Type::Boolean, 0}, {"n", Type::Integer, 6}, {"t", Type::Boolean, 1}}));
}

TEST(TypedEntries, ASaveForgetsTheChangesButKeepsTheValues) {
    TypedEntries entries;
    entries.setInteger("b", 2);
    entries.setBool("a", true);
    entries.markSaved();
    EXPECT_FALSE(entries.changed());
    EXPECT_EQ(entries.all(), (Entries{{"a", Type::Boolean, 1}, {"b", Type::Integer, 2}}));
    entries.setInteger("b", 2);
    EXPECT_FALSE(entries.changed()) << "the saved value written again";
    // This differs from the saved 2, so b is a change again. The entry a must not reappear,
    // because markSaved emptied the list.
    entries.setInteger("b", 3);
    EXPECT_EQ(entries.changes(), (Entries{{"b", Type::Integer, 3}}));
}

TEST(SaveFailureLog, OneWarningForARunOfFailuresAndOneNoticeWhenSavingWorksAgain) {
    enginetest::LogCapture log;
    SaveFailureLog failures("saving works again");
    // A success with no failure before it logs nothing, so the expected lines start with the first
    // failure.
    failures.succeeded();
    failures.failed("cannot save (1)");
    // Still the same run, so this is silent even though its text differs from the first.
    failures.failed("cannot save (2)");
    failures.succeeded();
    failures.succeeded();
    // The success above ended the run, so this failure starts a new one and is logged again.
    failures.failed("cannot save (3)");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"settings: cannot save (1)", "settings: saving works again",
                                                   "settings: cannot save (3)"}));
}

}  // namespace
}  // namespace engine

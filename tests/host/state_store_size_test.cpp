// The state line of a large store. Writing it once looked every key up while adding it, which made
// a million rows take minutes; the store gives each key once and in order, so its entries are
// appended as they come, and reading back goes through a sorted document. These tests pin those
// two structures; bench/state_bench.cpp measures the time against the store's size.
#include <gtest/gtest.h>

#include <cstdio>

#include "host/state.h"

namespace {

using Type = engine::SettingsStore::Type;
using Entries = std::vector<engine::SettingsStore::Entry>;

// Keys that share a long prefix, in the store's sorted order, every seventh a boolean.
Entries largeStore(int rows) {
    Entries entries;
    entries.reserve(static_cast<std::size_t>(rows));
    char key[32];
    for (int k = 0; k < rows; ++k) {
        std::snprintf(key, sizeof key, "user_data_row_%07d", k);
        const bool flag = k % 7 == 0;
        entries.push_back({key, flag ? Type::Boolean : Type::Integer, flag ? k % 2 : k - rows / 2});
    }
    return entries;
}

std::string storeText(const std::string& line) {
    const std::size_t begin = line.find("\"store\":");
    const std::size_t end = line.find(",\"sounds\":");
    return begin == std::string::npos || end == std::string::npos ? std::string() : line.substr(begin, end - begin);
}

TEST(StateStoreSize, ALargeStoreIsWrittenInOrderAndReadBackWhole) {
    host::State state;
    state.store = largeStore(20000);
    const std::string line = host::toJson(state);
    const std::string store = storeText(line);
    EXPECT_EQ(store.rfind(R"("store":{"user_data_row_0000000":false,"user_data_row_0000001":-9999,)", 0), 0u);
    EXPECT_TRUE(store.ends_with(R"("user_data_row_0019998":9998,"user_data_row_0019999":true})"));
    const auto back = host::fromJson(line);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->store == state.store);
}

// Appending without a look-up shows in a case the store never makes: one key given twice stays
// twice. A writer that looked each key up would merge them, and be quadratic again.
TEST(StateStoreSize, EntriesAreAppendedAsTheStoreGivesThemWithoutALookUp) {
    host::State state;
    state.store = {{"a", Type::Integer, 1}, {"b", Type::Boolean, 1}, {"a", Type::Integer, 2}};
    EXPECT_EQ(storeText(host::toJson(state)), R"("store":{"a":1,"b":true,"a":2})");
}

// Reading back builds a sorted document, whose look-ups are logarithmic: a line whose store is
// out of order comes back in the store's order, and a key given twice keeps its last value.
TEST(StateStoreSize, TheStoreIsReadBackThroughASortedDocument) {
    host::State state;
    state.store = {{"b", Type::Integer, 1}, {"a", Type::Boolean, 0}, {"b", Type::Integer, 3}};
    const auto back = host::fromJson(host::toJson(state));
    ASSERT_TRUE(back.has_value());
    const Entries expected = {{"a", Type::Boolean, 0}, {"b", Type::Integer, 3}};
    EXPECT_TRUE(back->store == expected);
}

}  // namespace

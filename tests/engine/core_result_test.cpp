/*
 * Checks a result type that holds either a value or an error text, with one helper that yields a
 * move-only pointer and one that yields no value at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/result.h"

namespace engine {
namespace {

Result<std::unique_ptr<int>> parse(bool good) {
    if (!good) return fail("bad\nnumber\r");
    return std::make_unique<int>(7);
}

Result<void> check(bool good) {
    if (!good) return fail("refused");
    return {};
}

TEST(Result, CarriesTheValueOrOneLineSayingWhy) {
    Result<std::unique_ptr<int>> good = parse(true);
    ASSERT_TRUE(good);
    EXPECT_EQ(**good, 7);
    EXPECT_EQ(good.error(), "");
    const std::unique_ptr<int> taken = std::move(good).value();  // a value that only moves
    EXPECT_EQ(*taken, 7);

    const Result<std::unique_ptr<int>> bad = parse(false);
    EXPECT_FALSE(bad);
    // Each line break turns into one space, the trailing carriage return included, which is why
    // the expected text ends in a space.
    EXPECT_EQ(bad.error(), "bad number ") << "line breaks would split a log line";
    EXPECT_THROW(static_cast<void>(bad.value()), std::bad_variant_access);

    EXPECT_TRUE(check(true));
    EXPECT_EQ(check(true).error(), "");
    EXPECT_FALSE(check(false));
    EXPECT_EQ(check(false).error(), "refused");
}

}  // namespace
}  // namespace engine

/*
 * Checks that `integerValue` turns any Json value into a long long. Numbers are cut toward zero.
 * Strings are read for a leading integer after spaces and an optional sign. Non-numbers give 0 and
 * `true` gives 1. Values out of range are clamped to LLONG_MIN or LLONG_MAX.
 */
#include "kit/JsonNumber.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(JsonNumberTest, IntegerValueReadsALeadingIntegerAndSaturates) {
    const std::pair<kit::Json, long long> cases[] = {
        {1, 1},
        {"1", 1},
        {" 12abc", 12},
        {"-3", -3},
        {"+4", 4},
        {1.9, 1},
        {-1.9, -1},
        {"abc", 0},
        {"", 0},
        {nullptr, 0},
        {true, 1},
        {kit::Json::object(), 0},
        {1e300, LLONG_MAX},
        {-1e300, LLONG_MIN},
        {18446744073709551615ULL, LLONG_MAX},
        {"99999999999999999999", LLONG_MAX},
        {"-99999999999999999999", LLONG_MIN},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(kit::JsonNumber::integerValue(value), expected) << value.dump();
}

} // namespace

#include "common/NumberValue.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberValueTest, ExactReadsNumbersAndWholeNumericTextsOnly) {
    const std::pair<kit::Json, std::optional<double>> cases[] = {
        {31.5, 31.5},
        {"31.5", 31.5},
        {" -2 ", -2.0},
        {7, 7.0},
        {"31.5abc", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {nullptr, std::nullopt},
        {true, std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
        {kit::Json::array({1}), std::nullopt},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(NumberValue::exact(value), expected) << value.dump();
}

TEST(NumberValueTest, IntegerValueReadsALeadingIntegerAsTextClassesDo) {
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
        {1e300, 9223372036854775807LL},
        {"99999999999999999999", 999999999999999999LL},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(NumberValue::integerValue(value), expected) << value.dump();
}

} // namespace

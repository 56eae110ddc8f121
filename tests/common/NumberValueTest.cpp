/*
 * Checks that NumberValue::exact gives a double for a JSON number or a string holding one whole
 * finite number, with spaces allowed around it, and nullopt for every other text or JSON type.
 */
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

} // namespace

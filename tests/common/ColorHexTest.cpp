/*
 * Checks that ColorHex::mm_colorWithHex reads a 32-bit value as red, green, blue and alpha bytes
 * from the highest byte down, each divided by 255.
 */
#include "common/ColorHex.h"

#include <gtest/gtest.h>

namespace {

struct HexCase {
    std::uint32_t hex;
    kit::Color expected;
};

class ColorHexTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(ColorHexTest, SplitsRedGreenBlueAlphaFromHighToLowByte) {
    const kit::Color color = ColorHex::mm_colorWithHex(GetParam().hex);
    EXPECT_DOUBLE_EQ(color.red, GetParam().expected.red);
    EXPECT_DOUBLE_EQ(color.green, GetParam().expected.green);
    EXPECT_DOUBLE_EQ(color.blue, GetParam().expected.blue);
    EXPECT_DOUBLE_EQ(color.alpha, GetParam().expected.alpha);
}

// 0x11223344 proves the byte order, 0xFF000080 gives an alpha of 128/255, and all-zero and all-one
// values pin both ends of the range.
INSTANTIATE_TEST_SUITE_P(
    Values, ColorHexTest,
    ::testing::Values(HexCase{0xFF000080, {1, 0, 0, 128 / 255.0}},
                      HexCase{0x11223344, {0x11 / 255.0, 0x22 / 255.0, 0x33 / 255.0, 0x44 / 255.0}},
                      HexCase{0x00000000, {0, 0, 0, 0}}, HexCase{0xFFFFFFFF, {1, 1, 1, 1}}));

} // namespace

/*
 * Checks ChineseText::isChinese against a table of UTF-8 strings, each paired with the expected
 * answer, and runs the single parameterized test once per row.
 */
#include "common/ChineseText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* text;
    bool chinese;
};

class ChineseTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ChineseTextTest, AcceptsOnlyIdeographsFromU4E00ToU9FA5) {
    // The streamed text labels any failure with the input that caused it.
    EXPECT_EQ(ChineseText::isChinese(GetParam().text), GetParam().chinese) << GetParam().text;
}

// The rows test both ends of the accepted range and the code point just past it. They also cover a
// space, a digit, a Latin letter, an ideographic full stop, empty text and two malformed byte
// strings, all of which must be rejected.
INSTANTIATE_TEST_SUITE_P(Texts, ChineseTextTest,
                         ::testing::Values(TextCase{"宝贝", true}, TextCase{"一", true}, // U+4E00
                                           TextCase{"龥", true},                         // U+9FA5
                                           TextCase{"龦", false},                        // U+9FA6
                                           TextCase{"宝 贝", false}, TextCase{"宝贝1", false},
                                           TextCase{"a宝贝", false}, TextCase{"宝贝。", false},
                                           TextCase{"", false}, TextCase{"\xE5\xAE", false}, // cut UTF-8
                                           TextCase{"\xE5\xAE\x9D\xFF", false}));

} // namespace

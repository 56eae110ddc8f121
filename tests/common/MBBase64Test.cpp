/*
 * Checks three things: the Base64 encoder, which percent-escapes +, / and = in its output; the
 * strict URL escaper; and the lenient decoder. Encoding and decoding are table-driven
 * parameterised suites. The decoder returns no value for rejected text and throws for a missing
 * one.
 */
#include "common/MBBase64.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct EncodingCase {
    std::string bytes;
    std::string encoded;
};

class MBBase64EncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(MBBase64EncodingTest, GivesStandardBase64WithPlusSlashAndEqualsEscaped) {
    // Output is plain Base64 with + written as %2B, / as %2F and = as %3D, so fooba gives
    // Zm9vYmE%3D.
    EXPECT_EQ(MBBase64::base64Encoding(GetParam().bytes), GetParam().encoded);
}

// RFC 4648 test vectors, then bytes whose Base64 text holds "+" and "/".
INSTANTIATE_TEST_SUITE_P(Vectors, MBBase64EncodingTest,
                         ::testing::Values(EncodingCase{"", ""}, EncodingCase{"f", "Zg%3D%3D"},
                                           EncodingCase{"fo", "Zm8%3D"}, EncodingCase{"foo", "Zm9v"},
                                           EncodingCase{"foob", "Zm9vYg%3D%3D"},
                                           EncodingCase{"fooba", "Zm9vYmE%3D"},
                                           EncodingCase{"foobar", "Zm9vYmFy"},
                                           EncodingCase{"\xfb\xff", "%2B%2F8%3D"}));

TEST(MBBase64Test, LongInputHasNoLineBreaks) {
    // 1000 bytes make 334 groups, or 1336 characters. The last byte stands alone and ends in two
    // =, each widened to three characters, giving 1340 with no line breaks.
    const std::string encoded = MBBase64::base64Encoding(std::string(1000, '\x01'));
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    // 334 groups of four characters, the last two of them "=" and escaped.
    EXPECT_EQ(encoded.size(), 4 * 334 - 2 + 2 * 3);
    EXPECT_TRUE(encoded.ends_with("AQ%3D%3D"));
}

TEST(MBBase64Test, EncodeURLStringEscapesEverythingButLettersDigitsHyphenDotAndUnderscore) {
    // Only letters, digits, hyphen, dot and underscore pass unchanged. Everything else, tilde
    // included, becomes %XX for each UTF-8 byte.
    EXPECT_EQ(MBBase64::encodeURLString("AZaz09-._"), "AZaz09-._");
    EXPECT_EQ(MBBase64::encodeURLString(":?/#[]@!$ &'()*+,;=\"<>%{}|\\^~`"),
              "%3A%3F%2F%23%5B%5D%40%21%24%20%26%27%28%29%2A%2B%2C%3B%3D%22%3C%3E%25%7B%7D%7C%5C%5E%7E%60");
    EXPECT_EQ(MBBase64::encodeURLString("中\t\x7f"), "%E4%B8%AD%09%7F");
    EXPECT_EQ(MBBase64::encodeURLString(""), "");
}

TEST(MBBase64Test, EncodeURLStringGivesTheEmptyTextForTextThatIsNotUtf8) {
    // Invalid UTF-8 gives empty text rather than a partial escape. The cases are a stray byte, a
    // cut-off sequence, an overlong form, a surrogate and a code point beyond U+10FFFF.
    for (const std::string bad : {"ab\xff", "\xe4\xb8", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"})
        EXPECT_EQ(MBBase64::encodeURLString(bad), "") << bad;
}

struct DecodingCase {
    std::string text;
    std::optional<std::string> bytes;
};

class MBBase64DecodingTest : public ::testing::TestWithParam<DecodingCase> {};

TEST_P(MBBase64DecodingTest, DecodesByItsRules) {
    // An empty text decodes to empty bytes, not to no value.
    EXPECT_EQ(MBBase64::dataWithBase64EncodedString(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, MBBase64DecodingTest,
    ::testing::Values(DecodingCase{"", std::string()}, DecodingCase{"Zm9vYmFy", "foobar"},
                      DecodingCase{"Zm9vYmE=", "fooba"}, DecodingCase{"Zg==", "f"},
                      // White space and "=" are skipped wherever they stand; padding may be missing.
                      DecodingCase{" Zm9v\r\n\tYmFy\n", "foobar"}, DecodingCase{"Zg", "f"},
                      DecodingCase{"Z=m=9=v", "foo"}, DecodingCase{"+/8=", "\xfb\xff"},
                      // Any other character outside the alphabet gives nothing, and so does a last group
                      // of one character.
                      DecodingCase{"Zm9v!", std::nullopt}, DecodingCase{"Zm9v%2B", std::nullopt},
                      DecodingCase{"Zm9vY", std::nullopt}, DecodingCase{"Z", std::nullopt},
                      DecodingCase{"Zm9v\xe4\xb8\xad", std::nullopt}));

TEST(MBBase64Test, DecodingAMissingTextIsAnInvalidArgumentError) {
    // A missing text throws, while text that breaks the decoding rules only yields no value.
    EXPECT_THROW(MBBase64::dataWithBase64EncodedString(std::nullopt), std::invalid_argument);
}

} // namespace

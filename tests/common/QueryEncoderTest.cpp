#include "common/QueryEncoder.h"

#include <gtest/gtest.h>

namespace {

TEST(QueryEncoderTest, EscapesEveryByteButLettersDigitsAndTheSixKeptMarks) {
    EXPECT_EQ(QueryEncoder::escape("AZaz09-._~/?"), "AZaz09-._~/?");
    EXPECT_EQ(QueryEncoder::escape("a b&c=d+e%f#g:h@i,j;k'l\"m"),
              "a%20b%26c%3Dd%2Be%25f%23g%3Ah%40i%2Cj%3Bk%27l%22m");
    EXPECT_EQ(QueryEncoder::escape("中文"), "%E4%B8%AD%E6%96%87");
    EXPECT_EQ(QueryEncoder::escape(std::string("\0\x7f\xff", 3)), "%00%7F%FF");
}

TEST(QueryEncoderTest, SortsPairsByNameInByteOrderAndEscapesNamesAndValues) {
    EXPECT_EQ(QueryEncoder::encode({{"mobilenumber", "138"}, {"Password", "p w"}, {"a b", ""}}),
              "Password=p%20w&a%20b=&mobilenumber=138");
    EXPECT_EQ(QueryEncoder::encode({}), "");
}

} // namespace

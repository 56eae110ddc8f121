/*
 * Checks the pure text and date conversions of FuncPublic with tables of inputs and expected
 * outputs, each failure tagged with its input. The date cases use a fixture that pins the local
 * time zone to CST-8, which is UTC plus eight hours, so the formatted local times match on every
 * machine.
 */
#include "common/FuncPublic.h"
#include "support/ManualRuntime.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Amounts below 10000, negatives included, are rounded to whole units with 元. Between 10000 and
// 10⁸ the amount is divided by 10000 and rounded to two decimals with trailing zeros dropped, so
// 12345 gives 1.23万 and 15000 gives 1.5万. Above 10⁸ it is divided by 10⁸ and written with 亿, so
// 1234567890 gives 12.35亿.
TEST(FuncPublicTextTest, ConvertFloatWritesTenThousandsAndHundredMillions) {
    const struct {
        double amount;
        const char* text;
    } cases[] = {
        {0, "0元"},         {1234.4, "1234元"},    {1234.6, "1235元"},
        {9999, "9999元"},   {-20000, "-20000元"},  {10000, "1万"},
        {12345, "1.23万"},  {15000, "1.5万"},      {10100, "1.01万"},
        {100000, "10万"},   {99999999, "10000万"}, {100000000, "100000000元"}, // neither below nor above 10⁸
        {100000001, "1亿"}, {250000000, "2.5亿"},  {1234567890, "12.35亿"},
    };
    // Rounding happens after the branch is chosen. So 99999999 takes the 万 branch and 9999.9999
    // rounds up to 10000万. Exactly 10⁸ matches neither bound and falls back to whole 元.
    for (const auto& c : cases)
        EXPECT_EQ(FuncPublic::ConvertFloat(c.amount), c.text) << c.amount;
    // -1e100 is written out in full, 101 digits, with no exponent. Its length is therefore the
    // sign plus the digits plus the UTF-8 bytes of the unit.
    const std::string large = FuncPublic::ConvertFloat(-1e100);
    EXPECT_EQ(large.size(), std::string("-").size() + 101 + std::string("元").size())
        << "every digit of a large amount: " << large;
}

TEST(FuncPublicTextTest, DivMarkupTrimsOnlyTrailingZerosOfTheFraction) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"1.50", "1.5"}, {"2.00", "2"},    {"10.10", "10.1"},
                 {"100", "100"},  {"1.23", "1.23"}, {"7.", "7"}};
    // Only zeros after a dot are removed, and the dot goes too if nothing follows it. So 2.00
    // gives 2, while 100 has no dot and keeps its zeros.
    for (const auto& c : cases)
        EXPECT_EQ(FuncPublic::setDivMarkup(c.in), c.out) << c.in;
}

TEST(FuncPublicTextTest, TwoWeeklyDifferCountsForwardToTheNextSuchWeekday) {
    const struct {
        int a, b, days;
    } cases[] = {{1, 1, 7}, {1, 3, 2}, {5, 2, 4}, {7, 1, 1}, {1, 7, 6}, {6, 6, 7}};
    // The result is b minus a, modulo 7, shifted into 1 to 7. So 5 to 2 is 4 days, 7 to 1 is 1
    // day, and the same weekday counts a full week of 7.
    for (const auto& c : cases)
        EXPECT_EQ(FuncPublic::TwoWeeklyDiffer(c.a, c.b), c.days) << c.a << " → " << c.b;
}

TEST(FuncPublicTextTest, WeekIntNumbersMondayToSaturdayAndEverythingElseSeven) {
    const struct {
        const char* text;
        int day;
    } cases[] = {{"星期一", 1},    {"Monday", 1},   {"星期二", 2},   {"Tuesday", 2}, {"星期三", 3},
                 {"Wednesday", 3}, {"星期四", 4},   {"Thursday", 4}, {"星期五", 5},  {"Friday", 5},
                 {"星期六", 6},    {"Saturday", 6}, {"星期日", 7},   {"Sunday", 7},  {"monday", 7},
                 {"", 7},          {"周一", 7}};
    // Only exact names map to Monday through Saturday, in Chinese or capitalised English.
    // Lowercase, empty text, other Chinese forms and Sunday all give 7.
    for (const auto& c : cases)
        EXPECT_EQ(FuncPublic::WeekInt(c.text), c.day) << c.text;
}

TEST(FuncPublicTextTest, HexColoursWithOptionalPrefixElseLightGrey) {
    // Any text not shown below as a valid colour yields this grey at two thirds.
    const kit::Color lightGrey = kit::Color::gray(2.0 / 3.0);
    const struct {
        const char* text;
        kit::Color color;
    } cases[] = {
        {"#FF0000", kit::Color::rgb(255, 0, 0)},
        {"0x00c9ec", kit::Color::rgb(0, 201, 236)},
        {"  0X00C9EC\n", kit::Color::rgb(0, 201, 236)},
        {"00c9ec", kit::Color::rgb(0, 201, 236)},
        {"#535353", kit::Color::rgb(83, 83, 83)},
        {"#FFF", lightGrey},
        {"#GGGGGG", lightGrey},
        {"#1234567", lightGrey},
        {"##123456", lightGrey},
        {"+12345", lightGrey},
        {"", lightGrey},
    };
    // Surrounding white space is trimmed, and one optional # or 0x/0X prefix is removed. What
    // remains must be exactly six hex digits, so 00c9ec gives 0, 201, 236. Three digits, seven
    // digits, a doubled # or non-hex characters give the grey.
    for (const auto& c : cases)
        EXPECT_EQ(FuncPublic::getColorWithHexString(c.text), c.color) << '"' << c.text << '"';
}

TEST(FuncPublicTextTest, UrlEncoderEscapesReservedCharactersToo) {
    // Reserved characters such as & = / ? are escaped too, so the result can sit inside a query
    // value. Letters, digits and - _ . ! ~ * ' ( ) stay as they are.
    EXPECT_EQ(FuncPublic::urlEncoderString("a b&c=d/e?f"), "a%20b%26c%3Dd%2Fe%3Ff");
    EXPECT_EQ(FuncPublic::urlEncoderString(";:@$+,{}<>"), "%3B%3A%40%24%2B%2C%7B%7D%3C%3E");
    EXPECT_EQ(FuncPublic::urlEncoderString("%#"), "%25%23");
    // Non-ASCII text is escaped byte by byte from its UTF-8 form, with uppercase hex.
    EXPECT_EQ(FuncPublic::urlEncoderString("宝"), "%E5%AE%9D");
    EXPECT_EQ(FuncPublic::urlEncoderString("Az09-_.!~*'()"), "Az09-_.!~*'()");
    // The whole text is escaped: it does not end at a NUL, and bytes that are not UTF-8 are escaped too.
    EXPECT_EQ(FuncPublic::urlEncoderString(std::string("a\0b", 3)), "a%00b");
    EXPECT_EQ(FuncPublic::urlEncoderString("\xff\x01"), "%FF%01");
}

TEST(FuncPublicTextTest, SmallHelpers) {
    // The name is split at its last dot. Index 0 gives what precedes the dot, and the other
    // indexes used here give what follows it. So archive.tar.gz gives archive.tar and gz, and a
    // name without a dot has an empty suffix.
    EXPECT_EQ(FuncPublic::getStringItem("savedImage.png", 1), "png");
    EXPECT_EQ(FuncPublic::getStringItem("savedImage.png", 0), "savedImage");
    EXPECT_EQ(FuncPublic::getStringItem("archive.tar.gz", 2), "gz");
    EXPECT_EQ(FuncPublic::getStringItem("archive.tar.gz", 0), "archive.tar");
    EXPECT_EQ(FuncPublic::getStringItem("README", 1), "");
    EXPECT_EQ(FuncPublic::getStringItem("chatbuffer/voice.amr", 0), "chatbuffer/voice");

    const kit::Json record{{"sn", "A1"}, {"count", 2}};
    // The third argument does not change the outcome in these cases: a missing key or a
    // non-dictionary gives null.
    EXPECT_EQ(FuncPublic::tryObjectForKey(record, "count", 0), 2);
    EXPECT_TRUE(FuncPublic::tryObjectForKey(record, "missing", 0).is_null());
    EXPECT_TRUE(FuncPublic::tryObjectForKey(kit::Json::array({1}), "0", 0).is_null());

    // stringToMD5 gives a lowercase hex digest and agrees with md5 on the same text.
    EXPECT_EQ(FuncPublic::stringToMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(FuncPublic::stringToMD5("宝贝"), FuncPublic::md5("宝贝"));
}

class FuncPublicDatesTest : public support::ManualRuntimeTest {
protected:
    // Held as a member so the zone is set for the whole test and restored when the fixture ends.
    support::ScopedTimeZone zone{"CST-8"};
};

TEST_F(FuncPublicDatesTest, MillisecondsBetweenParenthesesAsLocalMinutes) {
    const struct {
        const char* text;
        const char* local;
    } cases[] = {
        {"/Date(1400000000000)/", "2014-05-14 00:53"},
        {"/Date(1400000000000+0800)/", "2014-05-14 00:53"},
        {"(-1000)", "1970-01-01 07:59"},
        {"no date", ""},
        {"(abc)", ""},
        {")1400000000000(", ""},
        {"(1400000000000", ""},
        {"(99999999999999999999)", ""},
        {"(9223372036854775)", ""},
    };
    // The digits between the first ( and the next ) are milliseconds since the epoch, and a
    // trailing +0800 is ignored. So 1400000000000 shows as 2014-05-14 00:53 in UTC+8, and -1000 as
    // 07:59 on 1 January 1970. Missing or reversed parentheses, non-digits and values too large to
    // parse or format give empty text.
    for (const auto& c : cases)
        EXPECT_EQ(FuncPublic::StringTimeToDate(c.text), c.local) << c.text;

    // The date form keeps the milliseconds. It returns no value when the parentheses are missing.
    const auto date = FuncPublic::StringTimeToRetrunDate("/Date(1400000000123)/");
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(date->time_since_epoch()).count(),
              1400000000123);
    EXPECT_FALSE(FuncPublic::StringTimeToRetrunDate("1400000000123").has_value());
}

} // namespace

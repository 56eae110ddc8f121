/*
 * Tests DateFormatter's formatting and parsing under a fixed UTC+8 zone, with expected instants
 * built in UTC from local calendar fields. Formatting must follow the local day. Parsing must
 * reject any text that is not exactly a valid day or time in the pattern. Patterns with unknown
 * fields must throw.
 */
#include "common/DateFormatter.h"

#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace std::chrono;

namespace {

// Local times at UTC+8.
class DateFormatterTest : public ::testing::Test {
protected:
    // Subtracting 8 hours turns a UTC+8 wall time into its UTC instant: 2015-03-09 07:05 local is
    // 2015-03-08 23:05 UTC.
    static kit::TimePoint local(int year, unsigned month, unsigned day, int hour = 0, int minute = 0) {
        return sys_days(year_month_day(std::chrono::year(year), std::chrono::month(month),
                                       std::chrono::day(day))) +
               hours(hour - 8) + minutes(minute);
    }

    // This is a POSIX TZ string with an inverted sign, so CST-8 means eight hours ahead of UTC.
    support::ScopedTimeZone zone{"CST-8"};
};

TEST_F(DateFormatterTest, FormatsLocalTimeWithZeroPaddedWesternDigits) {
    const kit::TimePoint date = local(2015, 3, 9, 7, 5) + seconds(4);
    EXPECT_EQ(DateFormatter("HH:mm").format(date), "07:05");
    EXPECT_EQ(DateFormatter("yyyy-MM-dd").format(date), "2015-03-09");
    EXPECT_EQ(DateFormatter("yyyy-MM-dd HH:mm:ss").format(date), "2015-03-09 07:05:04");
    EXPECT_EQ(DateFormatter("HH:mm").format(local(2015, 3, 9, 23, 59)), "23:59");
    // 23:59 on the 8th plus one hour is 00:59 local on the 9th, though still the 8th in UTC.
    EXPECT_EQ(DateFormatter("yyyy-MM-dd").format(local(2015, 3, 8, 23, 59) + hours(1)), "2015-03-09")
        << "the day of the local time, not of UTC";
}

TEST_F(DateFormatterTest, ParsesOnlyTextsThatNameARealDayOrTime) {
    struct Case {
        const char* pattern;
        const char* text;
        std::optional<kit::TimePoint> date;
    };
    // A time-only pattern parses onto 2000-01-01 local time, and single digits are accepted.
    // Out-of-range hours or minutes, extra or missing characters, a wrong separator and full-width
    // digits all fail. Dates must exist, so 2015-02-29 fails while the leap day 2016-02-29 parses.
    const Case cases[] = {
        {"HH:mm", "08:05", local(2000, 1, 1, 8, 5)},
        {"HH:mm", "8:5", local(2000, 1, 1, 8, 5)},
        {"HH:mm", "00:00", local(2000, 1, 1)},
        {"HH:mm", "23:59", local(2000, 1, 1, 23, 59)},
        {"HH:mm", "24:00", std::nullopt},
        {"HH:mm", "12:60", std::nullopt},
        {"HH:mm", "12:30x", std::nullopt},
        {"HH:mm", "123:30", std::nullopt},
        {"HH:mm", "12-30", std::nullopt},
        {"HH:mm", ":30", std::nullopt},
        {"HH:mm", "", std::nullopt},
        {"HH:mm", "１２:３０", std::nullopt},
        {"yyyy-MM-dd", "2015-03-09", local(2015, 3, 9)},
        {"yyyy-MM-dd", "2016-02-29", local(2016, 2, 29)},
        {"yyyy-MM-dd", "2015-02-29", std::nullopt},
        {"yyyy-MM-dd", "2015-04-31", std::nullopt},
        {"yyyy-MM-dd", "2015-13-01", std::nullopt},
        {"yyyy-MM-dd", "2015-00-10", std::nullopt},
        {"yyyy-MM-dd", "2015-03-09 10:00", std::nullopt},
        // Beyond the clock's range a date would wrap (2999 read as 1830).
        {"yyyy-MM-dd", "2262-01-01", local(2262, 1, 1)},
        {"yyyy-MM-dd", "2999-06-01", std::nullopt},
        {"yyyy-MM-dd", "1600-06-01", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateFormatter(c.pattern).parse(c.text), c.date) << c.pattern << " \"" << c.text << "\"";
}

TEST_F(DateFormatterTest, APatternWithAnUnknownFieldIsRefused) {
    // Lower-case hh, two-digit yy, the marker a and the weekday EEEE must each make the
    // constructor throw.
    for (const char* pattern : {"hh:mm", "yy-MM-dd", "HH:mm a", "EEEE"})
        EXPECT_THROW(DateFormatter{pattern}, std::invalid_argument) << pattern;
}

} // namespace

/*
 * Checks that DailyTime parses only strict HH:mm text, and that nextAfter finds the next instant a
 * daily time occurs after a given moment, in the zone that ScopedTimeZone sets for the process.
 */
#include "settings/DailyTime.h"

#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

namespace {

kit::TimePoint utc(std::int64_t seconds) {
    return kit::TimePoint(std::chrono::seconds(seconds));
}

TEST(DailyTimeTest, OnlyTwoDigitTimesOfARealDayAreRead) {
    for (const char* text : {"00:00", "08:05", "23:59"})
        EXPECT_TRUE(DailyTime::parse(text)) << text;
    // These are rejected: one-digit hours, hour 24, minute 60, a wrong separator, an extra digit,
    // full-width digits and letters.
    for (const char* text : {"set0", "", "8:00", "24:00", "12:60", "12-00", "12:000", "１２:00", "12:0a"})
        EXPECT_FALSE(DailyTime::parse(text)) << text;
    EXPECT_EQ(DailyTime::parse("07:45")->hour(), 7);
    EXPECT_EQ(DailyTime::parse("07:45")->minute(), 45);
    EXPECT_EQ(DailyTime::withoutColon("07:45"), "0745");
}

// 2026-12-12 08:00:00 UTC.
constexpr std::int64_t kSaturdayMorning = 1797062400;

TEST(DailyTimeTest, TheNextOccurrenceIsInThePhonesTimeZone) {
    struct Case {
        const char* zone;
        const char* time;
        std::int64_t expected;
    };
    // Each case expects the first occurrence strictly after the reference, which reads 08:00 in
    // UTC. In CST-8 the same moment reads 16:00, so 20:00 is four hours later and 12:00 is twenty
    // hours later.
    for (const Case& c : std::vector<Case>{
             {"UTC0", "12:00", kSaturdayMorning + 4 * 3600},
             // Exactly now: the next day.
             {"UTC0", "08:00", kSaturdayMorning + 24 * 3600},
             {"UTC0", "07:59", kSaturdayMorning + 24 * 3600 - 60},
             // 16:00 in Beijing: 12:00 is tomorrow, 04:00 UTC.
             {"CST-8", "12:00", kSaturdayMorning + 20 * 3600},
             {"CST-8", "20:00", kSaturdayMorning + 4 * 3600},
         }) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.time);
        support::ScopedTimeZone zone(c.zone);
        EXPECT_EQ(DailyTime::parse(c.time)->nextAfter(utc(kSaturdayMorning)), utc(c.expected));
    }
}

} // namespace

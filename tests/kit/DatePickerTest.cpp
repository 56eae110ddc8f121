/*
 * Tests the date picker's wheels with a hand-driven clock and simulated fingers. It covers
 * clamping to limits, row-by-row drags, taps, flicks that coast, count-down mode and the shortest
 * turn between two values. The fixture sets TZ to a fixed zone for each test and restores it
 * afterwards, so the local fields the wheels show are predictable. makePicker places each picker
 * in one window shared by the test, whose finger helpers work in window coordinates, and all
 * pickers count ValueChanged into a single counter.
 */
#include "kit/DatePicker.h"

#include "kit/Application.h"
#include "kit/TouchTrace.h"
#include "kit/ViewController.h"
#include "support/ManualRuntime.h"
#include "support/WheelFinger.h"

#include <cstdlib>
#include <ctime>
#include <gmock/gmock.h>

using kit::DateField;
using kit::DatePicker;
using kit::DatePickerMode;
using kit::Point;
using kit::TimePoint;
using ::testing::HasSubstr;
using namespace std::chrono;

namespace {

// The wheels show local time: the tests run at a fixed UTC+8 (a POSIX zone, no zone files needed).
class DatePickerTest : public support::ManualRuntimeTest {
protected:
    // TZ is copied before setenv overwrites it, and tzset() makes the C library read the new zone;
    // the destructor puts back or unsets TZ the same way.
    DatePickerTest() {
        if (const char* zone = std::getenv("TZ"))
            m_savedZone = zone;
        // In POSIX TZ syntax the offset is positive west of UTC, so CST-8 is eight hours east.
        setenv("TZ", "CST-8", 1);
        tzset();
    }
    ~DatePickerTest() override {
        if (m_savedZone)
            setenv("TZ", m_savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    // A local (UTC+8) date and time.
    static TimePoint local(int year, unsigned month, unsigned day, int hour = 0, int minute = 0) {
        // Local midnight is eight hours before UTC midnight: local(2024, 1, 1) is 2023-12-31 16:00
        // UTC, through hours(0 - 8).
        return sys_days(year_month_day(std::chrono::year(year), std::chrono::month(month),
                                       std::chrono::day(day))) +
               hours(hour - 8) + minutes(minute);
    }

    // At the bottom of a window, as the screens show it: the middle row from y 424 to 456 of the window.
    std::shared_ptr<DatePicker> makePicker(DatePickerMode mode) {
        auto picker = std::make_shared<DatePicker>(kit::Rect{0, 332, 320, 216});
        picker->setDatePickerMode(mode);
        // Every picker made in one test adds to the same valueChanges counter.
        picker->addTarget(kit::ControlEvent::ValueChanged, [this](kit::Control&) { ++valueChanges; });
        // The root controller is made once per test, so later pickers join the earlier ones in its
        // view.
        if (!window->rootViewController()) {
            window->setRootViewController(std::make_shared<kit::ViewController>());
            window->makeKeyAndVisible();
        }
        window->rootViewController()->view()->addSubview(picker);
        return picker;
    }

    // The middle of a wheel's column, in the window.
    static Point middleOf(const DatePicker& picker, int wheel) {
        const kit::Rect column = picker.wheels().at(static_cast<std::size_t>(wheel)).column;
        // A null target view converts from the picker's coordinates to the window's, where the
        // finger helpers act.
        return picker.convertPoint({column.midX(), column.midY()}, nullptr);
    }

    int valueChanges = 0;
    std::shared_ptr<kit::Window> window =
        std::make_shared<kit::Window>(kit::Application::shared().mainScreenBounds());
    // Simulated touches go to this window, which makePicker makes key and visible.
    support::WindowFinger finger{*window};

private:
    // Stays empty when TZ was unset at the start, so the destructor unsets it rather than setting
    // an empty zone.
    std::optional<std::string> m_savedZone;
};

TEST_F(DatePickerTest, StartsAtNowByTheRuntimesClock) {
    DatePicker picker;
    // A new picker takes the runtime clock's current time exactly, and DateAndTime is its default
    // mode.
    EXPECT_EQ(picker.date(), runtime.clock().now());
    EXPECT_EQ(picker.datePickerMode(), DatePickerMode::DateAndTime);
}

TEST_F(DatePickerTest, TheDateStaysBetweenTheLimitsInEveryModeButCountDown) {
    struct Case {
        DatePickerMode mode;
        TimePoint set;
        TimePoint expected;
    };
    const TimePoint earliest = local(2024, 1, 1);
    const TimePoint latest = local(2024, 6, 30, 12);
    // Date mode clamps on both sides. Time mode clamps the whole date, so 13:00 on the last day
    // becomes 12:00. CountDownTimer keeps 2025-01-01 even though it is past the maximum.
    for (const Case& c : {Case{DatePickerMode::Date, local(2023, 12, 31), earliest},
                          Case{DatePickerMode::Date, local(2024, 7, 1), latest},
                          Case{DatePickerMode::Date, local(2024, 3, 3), local(2024, 3, 3)},
                          Case{DatePickerMode::Time, local(2024, 6, 30, 13), latest},
                          Case{DatePickerMode::DateAndTime, local(2020, 1, 1), earliest},
                          Case{DatePickerMode::CountDownTimer, local(2025, 1, 1), local(2025, 1, 1)}}) {
        auto picker = makePicker(c.mode);
        picker->setMinimumDate(earliest);
        picker->setMaximumDate(latest);
        picker->setDate(c.set);
        EXPECT_EQ(picker->date(), c.expected) << static_cast<int>(c.mode);
    }
    EXPECT_EQ(valueChanges, 0) << "setting from code sends nothing";

    auto picker = makePicker(DatePickerMode::Date);
    picker->setDate(local(2030, 1, 1));
    // Lowering the maximum below the current date pulls the date down to the new limit at once.
    picker->setMaximumDate(local(2024, 5, 1));
    EXPECT_EQ(picker->date(), local(2024, 5, 1)) << "a new limit moves the date already set";
}

// A finger drags one wheel by whole rows and rests before it lifts: months, days, hours and minutes go
// round, a day past the new month's end becomes its last, and the date comes back within the limits.
// ValueChanged comes once, when the wheel rests on a new date.
TEST_F(DatePickerTest, ADragTurnsOneWheelRowByRow) {
    struct Case {
        const char* what;
        DatePickerMode mode;
        TimePoint start;
        int wheel;
        int rows;
        TimePoint expected;
    };
    const TimePoint earliest = local(2024, 1, 10);
    const TimePoint latest = local(2024, 5, 20, 23, 59);
    for (const Case& c : {
             // Worked cases: 23:30 plus two hour rows wraps to 01:30 on the same day, with no
             // carry into the day. Jan 31 plus one month row is Feb 29, the last day of leap 2024.
             // May 1 plus three month rows lands in August and is clamped to latest. The 12th
             // minus five day rows is the 7th, before the 10th, so it becomes earliest.
             Case{"hour up", DatePickerMode::Time, local(2024, 5, 1, 8, 0), 0, 2, local(2024, 5, 1, 10, 0)},
             Case{"hour round", DatePickerMode::CountDownTimer, local(2024, 5, 1, 23, 30), 0, 2,
                  local(2024, 5, 1, 1, 30)},
             Case{"minute round", DatePickerMode::Time, local(2024, 5, 1, 8, 59), 1, 1,
                  local(2024, 5, 1, 8, 0)},
             Case{"minute down round", DatePickerMode::CountDownTimer, local(2024, 5, 1, 8, 0), 1, -1,
                  local(2024, 5, 1, 8, 59)},
             Case{"to a shorter month", DatePickerMode::Date, local(2024, 1, 31), 1, 1, local(2024, 2, 29)},
             Case{"day round", DatePickerMode::Date, local(2024, 3, 31), 2, 1, local(2024, 3, 1)},
             Case{"past the latest date", DatePickerMode::Date, local(2024, 5, 1), 1, 3, latest},
             Case{"past the earliest date", DatePickerMode::DateAndTime, local(2024, 1, 12), 2, -5, earliest},
             Case{"a year back, past the earliest", DatePickerMode::Date, local(2024, 3, 3), 0, -1, earliest},
             Case{"nowhere", DatePickerMode::Date, local(2024, 3, 3), 0, 0, local(2024, 3, 3)},
         }) {
        SCOPED_TRACE(c.what);
        auto picker = makePicker(c.mode);
        // Count-down pickers get no limits, since the previous test shows they do not apply in
        // that mode.
        if (c.mode != DatePickerMode::CountDownTimer) {
            picker->setMinimumDate(earliest);
            picker->setMaximumDate(latest);
        }
        picker->setDate(c.start);
        // Reset after setDate, so only the drag's rest is counted: one when the date moved, none
        // when it ended where it began.
        valueChanges = 0;
        const kit::Rect column = picker->wheels().at(static_cast<std::size_t>(c.wheel)).column;
        support::turnWheel(*picker, column, DatePicker::kRowHeight, c.rows);
        EXPECT_EQ(picker->date(), c.expected);
        EXPECT_EQ(valueChanges, c.expected == c.start ? 0 : 1);
        // Removes this case's picker so the next case's picker is alone in the shared root view.
        picker->removeFromSuperview();
    }
}

TEST_F(DatePickerTest, TheTraceSaysWhichWheelTurnedAndNeverTapped) {
    auto picker = makePicker(DatePickerMode::Time);
    picker->setDate(local(2024, 5, 1, 8, 0));
    const Point hours = middleOf(*picker, 0);
    // Moving up one 32-point row shifts the wheel by -32 while the finger is still down, and the
    // row below the middle then reads the next hour.
    finger.down(hours);
    finger.moveTo({hours.x, hours.y - 32});
    EXPECT_EQ(picker->wheelShift(0), -32) << "the rows follow the finger";
    EXPECT_EQ(picker->rowText(DateField::Hour, 1), "09");
    // On lift, the trace reports which wheel turned, with the new description, and the wheel's
    // shift returns to zero.
    finger.up();
    EXPECT_THAT(kit::TouchTrace::shared().take(),
                ::testing::ElementsAre(
                    HasSubstr("turned the hour wheel: DatePicker (0,332,320,216) time 2024-05-01 09:00")));
    EXPECT_EQ(picker->wheelShift(0), 0);

    // A 12-point drag does not move a row: the trace reports that the hour wheel stays, and no
    // second ValueChanged comes.
    finger.drag(hours, {0, 12});
    EXPECT_THAT(kit::TouchTrace::shared().take(), ::testing::ElementsAre(HasSubstr("the hour wheel stays")));
    EXPECT_EQ(valueChanges, 1);
}

TEST_F(DatePickerTest, ATapOnARowThatShowsTurnsItsWheelToIt) {
    auto picker = makePicker(DatePickerMode::Time);
    picker->setDate(local(2024, 5, 1, 8, 0));
    const Point minutes = middleOf(*picker, 1);
    // Two rows below the middle is two minutes later, 08:00 to 08:02; one row above the middle
    // then gives 08:01.
    finger.tap({minutes.x, minutes.y + 2 * DatePicker::kRowHeight});
    EXPECT_EQ(picker->date(), local(2024, 5, 1, 8, 2));
    finger.tap({minutes.x, minutes.y - DatePicker::kRowHeight});
    EXPECT_EQ(picker->date(), local(2024, 5, 1, 8, 1));
    // A tap on the middle row changes nothing, so the count stays at the two earlier changes.
    finger.tap(minutes);
    EXPECT_EQ(valueChanges, 2) << "the middle row is already the value";

    picker->setEnabled(false);
    finger.tap({minutes.x, minutes.y + DatePicker::kRowHeight});
    EXPECT_EQ(picker->date(), local(2024, 5, 1, 8, 1)) << "a disabled picker takes no touch";
}

// 1280 points a second coast 320 points (10 rows) more: the end state comes at once, ValueChanged when
// the coast ends or a new touch stops it.
TEST_F(DatePickerTest, AFlickCoastsAndValueChangedComesWhenItRests) {
    auto picker = makePicker(DatePickerMode::CountDownTimer);
    picker->setDate(local(2024, 5, 1, 8, 0));
    const Point minutes = middleOf(*picker, 1);
    // 64 points in 0.05 s is 1280 points a second. The drag's 2 rows plus 10 coasting rows give 12
    // minute rows, 8:00 to 8:12. The date is final at once, but ValueChanged waits for the coast
    // to end.
    finger.drag(minutes, {0, -64}, 0.05);
    EXPECT_EQ(picker->countDownDuration(), hours(8) + std::chrono::minutes(12));
    EXPECT_EQ(valueChanges, 0);
    advance(kit::WheelTurn::kCoastDuration);
    EXPECT_EQ(valueChanges, 1);

    finger.drag(minutes, {0, 64}, 0.05);
    // A tap on the hour wheel during the second coast stops it, and that rest sends the second
    // ValueChanged.
    finger.tap(middleOf(*picker, 0));
    EXPECT_EQ(valueChanges, 2) << "the new touch stopped the coast";
    finger.drag(minutes, {0, 64}, 0.05);
    // Setting the date from code during the third coast ends it without any ValueChanged, even a
    // second later.
    picker->setDate(local(2024, 5, 1, 7, 0));
    advance(1);
    EXPECT_EQ(valueChanges, 2) << "the program's date stopped the coast";
}

TEST_F(DatePickerTest, CountDownWheelsAreTheLocalTimeOfDayOfTheDate) {
    auto picker = makePicker(DatePickerMode::CountDownTimer);
    picker->setDate(local(2024, 5, 1, 8, 30));
    EXPECT_EQ(picker->countDownDuration(), hours(8) + minutes(30));
    EXPECT_THAT(picker->describe(), HasSubstr("DatePicker (0,332,320,216) countdown 2024-05-01 08:30"));

    // From 08:30 to 23:05 the hour wheel goes 9 rows back past midnight and the minute wheel 25
    // back. At most five rows a stroke, that is 2 plus 5 strokes, so 7 rests.
    support::turnToDate(*picker, local(2024, 5, 1, 23, 5));
    EXPECT_EQ(picker->date(), local(2024, 5, 1, 23, 5));
    EXPECT_EQ(valueChanges, 7) << "one rest per stroke of at most five rows: 9 hours back, 25 minutes back";

    // 90 minutes becomes 01:30 on the same local day; a full 24 hours is rejected with
    // out_of_range.
    picker->setCountDownDuration(minutes(90));
    EXPECT_EQ(picker->date(), local(2024, 5, 1, 1, 30));
    EXPECT_THROW(picker->setCountDownDuration(hours(24)), std::out_of_range);
}

TEST_F(DatePickerTest, TheShortestTurnToADateGoesRoundWhereTheWheelDoes) {
    auto picker = makePicker(DatePickerMode::DateAndTime);
    picker->setDate(local(2024, 5, 1, 23, 58));
    // From 23:58 each field takes the shorter way round: minutes +4 to 02, hours +2 to 01, months
    // -5 to December rather than +7, days -1 from the 1st to May 31. Years do not wrap, so 2015 is
    // 9 rows back.
    EXPECT_EQ(picker->rowsTo(DateField::Minute, local(2024, 5, 1, 0, 2)), 4);
    EXPECT_EQ(picker->rowsTo(DateField::Hour, local(2024, 5, 1, 1, 0)), 2);
    EXPECT_EQ(picker->rowsTo(DateField::Month, local(2024, 12, 1)), -5);
    EXPECT_EQ(picker->rowsTo(DateField::Day, local(2024, 5, 31)), -1);
    EXPECT_EQ(picker->rowsTo(DateField::Year, local(2015, 5, 1)), -9);
    // Year rows count from the current year, so this row lies one past kLastYear and shows
    // nothing.
    EXPECT_EQ(picker->rowText(DateField::Year, DatePicker::kLastYear - 2024 + 1), "")
        << "no year past the last";

    auto time = makePicker(DatePickerMode::Time);
    // keepsDrag accepts a vertical drag over the wheels, but not a sideways one, nor one starting
    // at x 2, left of the wheels.
    EXPECT_TRUE(time->keepsDrag({100, 100}, {0, 30}));
    EXPECT_FALSE(time->keepsDrag({100, 100}, {30, 0}));
    EXPECT_FALSE(time->keepsDrag({2, 100}, {0, 30})) << "left of the wheels";
}

TEST_F(DatePickerTest, DescribesItsModeAndLocalDate) {
    struct Case {
        DatePickerMode mode;
        const char* text;
    };
    // Every mode describes the full local date and time, even Date mode, whose line still ends in
    // 08:30.
    for (const Case& c : {Case{DatePickerMode::Time, "time 2024-05-01 08:30"},
                          Case{DatePickerMode::Date, "date 2024-05-01 08:30"},
                          Case{DatePickerMode::DateAndTime, "dateAndTime 2024-05-01 08:30"}}) {
        auto picker = makePicker(c.mode);
        picker->setDate(local(2024, 5, 1, 8, 30));
        EXPECT_THAT(picker->describe(), HasSubstr(c.text));
    }
}

} // namespace

#include "kit/DatePicker.h"

#include "support/ManualRuntime.h"

#include <cstdlib>
#include <ctime>
#include <gmock/gmock.h>

using kit::DatePicker;
using kit::DatePickerMode;
using kit::TimePoint;
using ::testing::HasSubstr;
using namespace std::chrono;

namespace {

// The wheels show local time: the tests run at a fixed UTC+8 (a POSIX zone, no zone files needed).
class DatePickerTest : public support::ManualRuntimeTest {
protected:
    DatePickerTest() {
        if (const char* zone = std::getenv("TZ"))
            m_savedZone = zone;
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
        return sys_days(year_month_day(std::chrono::year(year), std::chrono::month(month),
                                       std::chrono::day(day))) +
               hours(hour - 8) + minutes(minute);
    }

    std::shared_ptr<DatePicker> makePicker(DatePickerMode mode) {
        auto picker = std::make_shared<DatePicker>(kit::Rect{0, 332, 320, 216});
        picker->setDatePickerMode(mode);
        picker->addTarget(kit::ControlEvent::ValueChanged, [this](kit::Control&) { ++valueChanges; });
        return picker;
    }

    int valueChanges = 0;

private:
    std::optional<std::string> m_savedZone;
};

TEST_F(DatePickerTest, StartsAtNowByTheRuntimesClock) {
    DatePicker picker;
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
    picker->setMaximumDate(local(2024, 5, 1));
    EXPECT_EQ(picker->date(), local(2024, 5, 1)) << "a new limit moves the date already set";
}

TEST_F(DatePickerTest, APersonsChangeSendsValueChangedOnlyWhenTheDateChanged) {
    auto picker = makePicker(DatePickerMode::Date);
    picker->setDate(local(2024, 5, 1));
    picker->setMaximumDate(local(2024, 5, 20));

    picker->userSelectDate(local(2024, 5, 2));
    EXPECT_EQ(valueChanges, 1);
    picker->userSelectDate(local(2024, 8, 1));
    EXPECT_EQ(picker->date(), local(2024, 5, 20)) << "the wheel comes back to the latest date";
    EXPECT_EQ(valueChanges, 2);
    picker->userSelectDate(local(2024, 9, 1));
    EXPECT_EQ(valueChanges, 2) << "it rests where it was";

    picker->setEnabled(false);
    picker->userSelectDate(local(2024, 5, 3));
    EXPECT_EQ(picker->date(), local(2024, 5, 20));
    EXPECT_EQ(valueChanges, 2);
}

TEST_F(DatePickerTest, CountDownWheelsAreTheLocalTimeOfDayOfTheDate) {
    auto picker = makePicker(DatePickerMode::CountDownTimer);
    picker->setDate(local(2024, 5, 1, 8, 30));
    EXPECT_EQ(picker->countDownDuration(), hours(8) + minutes(30));
    EXPECT_THAT(picker->describe(), HasSubstr("DatePicker (0,332,320,216) countdown 2024-05-01 08:30"));

    picker->userSelectCountDown(23, 5);
    EXPECT_EQ(picker->date(), local(2024, 5, 1, 23, 5));
    EXPECT_EQ(valueChanges, 1);
    picker->userSelectCountDown(23, 5);
    EXPECT_EQ(valueChanges, 1);

    picker->setCountDownDuration(minutes(90));
    EXPECT_EQ(picker->date(), local(2024, 5, 1, 1, 30));
    EXPECT_THROW(picker->setCountDownDuration(hours(24)), std::out_of_range);
    EXPECT_THROW(picker->userSelectCountDown(24, 0), std::out_of_range);
    EXPECT_THROW(picker->userSelectDate(local(2024, 1, 1)), std::logic_error);
    EXPECT_THROW(makePicker(DatePickerMode::Time)->userSelectCountDown(1, 0), std::logic_error);
}

TEST_F(DatePickerTest, DescribesItsModeAndLocalDate) {
    struct Case {
        DatePickerMode mode;
        const char* text;
    };
    for (const Case& c : {Case{DatePickerMode::Time, "time 2024-05-01 08:30"},
                          Case{DatePickerMode::Date, "date 2024-05-01 08:30"},
                          Case{DatePickerMode::DateAndTime, "dateAndTime 2024-05-01 08:30"}}) {
        auto picker = makePicker(c.mode);
        picker->setDate(local(2024, 5, 1, 8, 30));
        EXPECT_THAT(picker->describe(), HasSubstr(c.text));
    }
}

} // namespace

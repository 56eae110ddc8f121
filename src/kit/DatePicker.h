#pragma once

#include "kit/Clock.h"
#include "kit/Control.h"

#include <chrono>
#include <optional>

namespace kit {

// The framework's modes, with its numbers.
enum class DatePickerMode { Time = 0, Date = 1, DateAndTime = 2, CountDownTimer = 3 };

// Wheels for a date, a time of day, both, or a count-down of hours and minutes. Its wheels show the
// date in the process's local time zone; no locale enters (digits and order are fixed). In count-down
// mode the hour and minute wheels show the date's local hour and minute, so countDownDuration and the
// date's time of day are the same value. Outside count-down mode the date stays between the minimum
// and maximum dates. A person's change enters through userSelectDate / userSelectCountDown and sends
// ValueChanged; the setters send nothing.
class DatePicker : public Control {
public:
    explicit DatePicker(Rect frame = {});

    DatePickerMode datePickerMode() const { return m_mode; }
    void setDatePickerMode(DatePickerMode mode);

    TimePoint date() const { return m_date; }
    // Held between the minimum and maximum dates (not in count-down mode).
    void setDate(TimePoint date, bool animated = false);
    std::optional<TimePoint> minimumDate() const { return m_minimumDate; }
    void setMinimumDate(std::optional<TimePoint> date);
    std::optional<TimePoint> maximumDate() const { return m_maximumDate; }
    void setMaximumDate(std::optional<TimePoint> date);

    // Whole minutes below a day: the count-down wheels' hours and minutes.
    std::chrono::seconds countDownDuration() const;
    // Keeps the date's day; throws std::out_of_range outside 0 to 23:59.
    void setCountDownDuration(std::chrono::seconds duration);

    // A person turns the date or time wheels (any mode but count-down) to a date; it comes to rest
    // within the limits, and ValueChanged is sent when the date changed.
    void userSelectDate(TimePoint date);
    // A person turns the count-down wheels to hours (0-23) and minutes (0-59); ValueChanged is sent
    // when the value changed.
    void userSelectCountDown(int hours, int minutes);

    std::string kindName() const override { return "DatePicker"; }

protected:
    // "countdown 2024-05-01 08:30": the mode and the date in local time.
    void describeDetails(std::vector<std::string>& details) const override;

private:
    TimePoint limited(TimePoint date) const;
    TimePoint atTimeOfDay(int hours, int minutes) const;
    void changeByUser(TimePoint date);

    DatePickerMode m_mode = DatePickerMode::DateAndTime;
    TimePoint m_date;
    std::optional<TimePoint> m_minimumDate;
    std::optional<TimePoint> m_maximumDate;
};

} // namespace kit

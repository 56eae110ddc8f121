#pragma once

#include "kit/Clock.h"
#include "kit/Control.h"
#include "kit/Timer.h"
#include "kit/WheelTurn.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kit {

// The framework's modes, with its numbers.
enum class DatePickerMode { Time = 0, Date = 1, DateAndTime = 2, CountDownTimer = 3 };

// The part of the date a wheel turns.
enum class DateField { Year, Month, Day, Hour, Minute };

// Wheels for a date, a time of day, both, or a count-down of hours and minutes. Its wheels show the
// date in the process's local time zone; no locale enters (digits and order are fixed). In count-down
// mode the hour and minute wheels show the date's local hour and minute, so countDownDuration and the
// date's time of day are the same value. Outside count-down mode the date stays between the minimum
// and maximum dates: a wheel turned past them comes back to them. A finger turns one wheel at a time
// (see WheelTurn) or taps a row that shows; months, days, hours and minutes go round, and a day past
// the new month's end becomes its last. ValueChanged is sent when a wheel comes to rest on a new date;
// the setters send nothing.
class DatePicker : public Control {
public:
    // As a picker view's rows.
    static constexpr double kRowHeight = 32;
    // The years a date holds.
    static constexpr int kFirstYear = 1678;
    static constexpr int kLastYear = 2261;

    // One wheel and its column across the picker's height.
    struct Wheel {
        DateField field;
        Rect column;
    };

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

    // The mode's wheels, left to right, side by side in the middle.
    std::vector<Wheel> wheels() const;
    // What a wheel shows in its middle: the year, the month (1-12), the day, the hour or the minute.
    int value(DateField field) const;
    // The row `offset` rows below the middle of a wheel at rest; empty where the wheel has no row.
    std::string rowText(DateField field, int offset) const;
    // How far the rows of the wheel at `index` lie below where they rest, under a finger.
    double wheelShift(int index) const;
    // The rows a finger turns a wheel by, the shortest way round, for it to show the date's value.
    int rowsTo(DateField field, TimePoint date) const;

    void touchesBegan(const TouchEvent& event) override;
    void touchesMoved(const TouchEvent& event) override;
    void touchesEnded(const TouchEvent& event) override;
    void touchesCancelled(const TouchEvent& event) override;
    // A drag up or down that starts on a wheel turns it.
    bool keepsDrag(Point start, Point translation) const override;

    std::string kindName() const override { return "DatePicker"; }

protected:
    // "countdown 2024-05-01 08:30": the mode and the date in local time.
    void describeDetails(std::vector<std::string>& details) const override;

private:
    TimePoint limited(TimePoint date) const;
    TimePoint atTimeOfDay(int hours, int minutes) const;
    // The date with a wheel turned by `rows`.
    TimePoint turned(DateField field, int rows) const;
    // The wheel whose column holds a point of the picker, or -1.
    int wheelAt(Point point) const;
    // The wheel comes to rest turned by `rows`; ValueChanged is sent now or, when it coasts, after the
    // coast.
    void restOn(DateField field, int rows, bool coasts);
    void reportRest(TimePoint from);
    // A coast still under way ends now.
    void finishCoast();

    DatePickerMode m_mode = DatePickerMode::DateAndTime;
    TimePoint m_date;
    std::optional<TimePoint> m_minimumDate;
    std::optional<TimePoint> m_maximumDate;
    std::optional<WheelTurn> m_turn;
    // The row a finger went down on, in rows below the middle.
    int m_touchedOffset = 0;
    Timer m_coast;
    std::optional<TimePoint> m_coastFrom;
};

} // namespace kit

#pragma once

#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/View.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class CalendarView;

// Learns what a person does with a calendar.
class CalendarViewDelegate {
public:
    virtual ~CalendarViewDelegate() = default;
    // A day was tapped.
    virtual void calendarView(CalendarView& calendar, std::chrono::year_month_day dateSelected) = 0;
    // The calendar turned to another month and takes `targetHeight`.
    virtual void calendarView(CalendarView&, std::chrono::year_month /*month*/, double /*targetHeight*/,
                              bool /*animated*/) {}
};

// A month grid (weeks from Sunday) under a title with the month and buttons to the previous and next
// month; one day is selected, today is marked. Its default frame is 320 points wide at the origin and
// as high as the month's weeks need.
class CalendarView : public kit::View {
public:
    static constexpr double kWidth = 320;
    static constexpr double kHeaderHeight = 44;
    static constexpr double kWeekdayHeight = 20;
    static constexpr double kRowHeight = 44;

    // Shows the month of today.
    CalendarView();

    // Held as a plain pointer: the screen that shows the calendar owns it.
    void setDelegate(CalendarViewDelegate* delegate) { m_delegate = delegate; }

    const std::optional<std::chrono::year_month_day>& selectedDate() const { return m_selected; }
    // Selects the date and shows its month, telling no one.
    void setSelectedDate(std::chrono::year_month_day date);
    std::chrono::year_month currentMonth() const { return m_month; }
    // The height for the month on show.
    double targetHeight() const;

    // Taps: the arrows turn the month; a day of the month on show is selected and reported.
    void showPreviousMonth();
    void showNextMonth();
    void selectDay(unsigned day);

    // The button of a day of the month on show (tag = the day), or nullptr.
    std::shared_ptr<kit::Button> dayButton(unsigned day) const;
    std::string kindName() const override { return "CalendarView"; }

protected:
    void describeDetails(std::vector<std::string>& details) const override;

private:
    void turnTo(std::chrono::year_month month);
    void rebuild();
    void markDays();

    CalendarViewDelegate* m_delegate = nullptr;
    std::chrono::year_month m_month;
    std::optional<std::chrono::year_month_day> m_selected;
    std::shared_ptr<kit::Label> m_title;
    std::shared_ptr<kit::View> m_grid;
    std::vector<std::shared_ptr<kit::Button>> m_days;
};

} // namespace platform

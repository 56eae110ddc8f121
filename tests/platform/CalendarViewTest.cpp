/*
 * Drives a calendar view under a manual runtime and checks its month layout, its selection and
 * what it reports to its delegate. A Recorder delegate keeps every picked date and every month
 * turn with its height. The fixture installs that delegate and selects a day in March 2015 before
 * each test, so every test starts on that month. The tests then read day buttons, frames and the
 * target height, or tap buttons and turn months.
 */
#include "platform/CalendarView.h"

#include "support/ManualRuntime.h"

#include <vector>

namespace {

using namespace std::chrono;

// Recorder keeps both delegate callbacks in arrival order; the month callback's bool is ignored.
struct Recorder : platform::CalendarViewDelegate {
    void calendarView(platform::CalendarView&, year_month_day date) override { picked.push_back(date); }
    void calendarView(platform::CalendarView&, year_month month, double height, bool) override {
        turned.push_back({month, height});
    }
    std::vector<year_month_day> picked;
    std::vector<std::pair<year_month, double>> turned;
};

class CalendarViewTest : public support::ManualRuntimeTest {
protected:
    CalendarViewTest() {
        calendar->setDelegate(&recorder);
        // Selecting the date also brings its month into view, so currentMonth is March 2015
        // without any turn.
        calendar->setSelectedDate(2015y / March / 10);
    }

    Recorder recorder;
    std::shared_ptr<platform::CalendarView> calendar = std::make_shared<platform::CalendarView>();
};

TEST_F(CalendarViewTest, ShowsTheSelectedDaysMonthInWeeksFromSunday) {
    EXPECT_EQ(calendar->currentMonth(), 2015y / March);
    // March 2015 begins on a Sunday and takes five weeks.
    EXPECT_EQ(calendar->dayButton(1)->frame().x, 0);
    // A fixed 44 + 20, plus 44 for each week row: five weeks give 284.
    EXPECT_DOUBLE_EQ(calendar->targetHeight(), 44 + 20 + 5 * 44);
    EXPECT_EQ(calendar->frame().height, calendar->targetHeight());
    EXPECT_TRUE(calendar->dayButton(10)->isSelected());
    // There is no day 32, so the lookup yields null rather than a button.
    EXPECT_EQ(calendar->dayButton(32), nullptr);
    // The fixture's setSelectedDate reported nothing, so a date set in code does not reach the
    // delegate.
    EXPECT_TRUE(recorder.picked.empty());
}

TEST_F(CalendarViewTest, ATappedDayIsSelectedAndReported) {
    calendar->dayButton(21)->sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(recorder.picked, (std::vector<year_month_day>{2015y / March / 21}));
    EXPECT_EQ(calendar->selectedDate(), 2015y / March / 21);
    EXPECT_FALSE(calendar->dayButton(10)->isSelected());
    EXPECT_TRUE(calendar->dayButton(21)->isSelected());
}

TEST_F(CalendarViewTest, TurningTheMonthReportsItsHeight) {
    calendar->showPreviousMonth();
    // February 2015: Sunday the 1st to Saturday the 28th, four weeks.
    ASSERT_EQ(recorder.turned.size(), 1u);
    EXPECT_EQ(recorder.turned[0].first, 2015y / February);
    // Four weeks: 44 + 20 + 4 * 44 = 240.
    EXPECT_DOUBLE_EQ(recorder.turned[0].second, 44 + 20 + 4 * 44);
    calendar->showNextMonth();
    calendar->showNextMonth();
    EXPECT_EQ(calendar->currentMonth(), 2015y / April);
    // April 2015 starts on a Wednesday, the fourth column from Sunday, so day 1 sits three
    // seventh-widths from the left.
    EXPECT_EQ(calendar->dayButton(1)->frame().x, 3 * platform::CalendarView::kWidth / 7);
}

} // namespace

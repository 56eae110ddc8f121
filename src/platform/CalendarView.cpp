/*
 * Draws one month as a calendar. The constructor builds the fixed parts once (arrows, title,
 * weekday row) and an empty grid. rebuild resizes the view and grid for m_month and replaces every
 * day button; markDays then colours the buttons from m_selected and today. Arrow taps go through
 * turnTo, which rebuilds and tells the delegate the new height. Day taps only recolour and report
 * the date. setSelectedDate rebuilds only when the month changes and tells no one.
 */
#include "platform/CalendarView.h"

#include "kit/Runtime.h"

#include <ctime>

namespace platform {

namespace {

using namespace std::chrono;

constexpr double kArrowWidth = 44;
// Seven equal columns: 320 / 7 is about 45.7 points each.
constexpr double kDayWidth = CalendarView::kWidth / 7;
const kit::Color kAccent = kit::Color::rgb(11, 200, 240);
const kit::Color kDayText = kit::Color::gray(0.2);
const char* const kWeekdays[] = {"日", "一", "二", "三", "四", "五", "六"};

year_month_day today() {
    // Reads the runtime's clock, then splits it into local calendar fields; tm_year counts from
    // 1900 and tm_mon from 0.
    const std::time_t now = system_clock::to_time_t(kit::Runtime::current().clock().now());
    std::tm local{};
    localtime_r(&now, &local);
    return year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
           day{static_cast<unsigned>(local.tm_mday)};
}

unsigned daysIn(year_month month) {
    // month / last is the month's last day, so a leap-year February gives 29.
    return static_cast<unsigned>((month / last).day());
}

// Sunday 0 ... Saturday 6.
unsigned firstWeekday(year_month month) {
    // c_encoding numbers Sunday 0, which matches the first column under 日.
    return weekday{sys_days{month / 1}}.c_encoding();
}

int weeksIn(year_month month) {
    // Leading blank cells plus the days, rounded up to whole weeks. For example, a 31-day month
    // starting on Saturday (6) needs (6 + 31 + 6) / 7 = 6 rows.
    return static_cast<int>((firstWeekday(month) + daysIn(month) + 6) / 7);
}

std::shared_ptr<kit::Button> arrow(const char* title, double x) {
    auto button = std::make_shared<kit::Button>(kit::Rect{x, 0, kArrowWidth, CalendarView::kHeaderHeight});
    button->setTitle(title);
    button->setTitleColor(kAccent);
    return button;
}

} // namespace

CalendarView::CalendarView()
    : m_month(today().year() / today().month()), m_title(std::make_shared<kit::Label>()),
      m_grid(std::make_shared<kit::View>()) {
    setBackgroundColor(kit::Color::white());
    auto previous = arrow("‹", 0);
    previous->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { showPreviousMonth(); });
    auto next = arrow("›", kWidth - kArrowWidth);
    next->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { showNextMonth(); });
    m_title->setFrame({kArrowWidth, 0, kWidth - 2 * kArrowWidth, kHeaderHeight});
    m_title->setFont(kit::Font::boldSystemFont(17));
    m_title->setTextAlignment(kit::TextAlignment::Center);
    addSubview(previous);
    addSubview(m_title);
    addSubview(next);
    for (int i = 0; i < 7; ++i) {
        auto name = std::make_shared<kit::Label>(
            kit::Rect{kDayWidth * i, kHeaderHeight, kDayWidth, kWeekdayHeight}, kWeekdays[i]);
        name->setFont(kit::Font::systemFont(12));
        name->setTextColor(kit::Color::gray(0.5));
        name->setTextAlignment(kit::TextAlignment::Center);
        addSubview(name);
    }
    addSubview(m_grid);
    rebuild();
}

void CalendarView::setSelectedDate(year_month_day date) {
    m_selected = date;
    const year_month month = date.year() / date.month();
    if (month != m_month) {
        m_month = month;
        rebuild();
    } else {
        markDays();
    }
}

double CalendarView::targetHeight() const {
    return kHeaderHeight + kWeekdayHeight + kRowHeight * weeksIn(m_month);
}

void CalendarView::showPreviousMonth() {
    turnTo(m_month - months{1});
}

void CalendarView::showNextMonth() {
    turnTo(m_month + months{1});
}

void CalendarView::turnTo(year_month month) {
    m_month = month;
    rebuild();
    if (m_delegate)
        m_delegate->calendarView(*this, m_month, targetHeight(), true);
}

void CalendarView::selectDay(unsigned dayOfMonth) {
    // Only days of the month on show are accepted, so no day such as 31 can form an invalid date
    // in a shorter month.
    if (dayOfMonth < 1 || dayOfMonth > daysIn(m_month))
        return;
    m_selected = m_month / day{dayOfMonth};
    markDays();
    if (m_delegate)
        m_delegate->calendarView(*this, *m_selected);
}

std::shared_ptr<kit::Button> CalendarView::dayButton(unsigned dayOfMonth) const {
    if (dayOfMonth < 1 || dayOfMonth > m_days.size())
        return nullptr;
    return m_days[dayOfMonth - 1];
}

void CalendarView::rebuild() {
    // Only the size changes; the origin stays where the owner placed the view.
    const kit::Rect frameNow = frame();
    setFrame({frameNow.x, frameNow.y, kWidth, targetHeight()});
    m_title->setText(std::to_string(static_cast<int>(m_month.year())) + "年" +
                     std::to_string(static_cast<unsigned>(m_month.month())) + "月");
    const int weeks = weeksIn(m_month);
    m_grid->setFrame({0, kHeaderHeight + kWeekdayHeight, kWidth, kRowHeight * weeks});
    // The old buttons leave the grid first, because the next month can have 28 to 31 days and
    // start on another weekday.
    for (auto& button : m_days)
        button->removeFromSuperview();
    m_days.clear();
    const unsigned offset = firstWeekday(m_month);
    for (unsigned d = 1; d <= daysIn(m_month); ++d) {
        // Cells count from the top-left of the grid. With offset 3 (Wednesday), day 5 is cell 7:
        // column 0 of row 1.
        const unsigned cell = offset + d - 1;
        auto button = std::make_shared<kit::Button>(
            kit::Rect{kDayWidth * (cell % 7), kRowHeight * (cell / 7), kDayWidth, kRowHeight});
        button->setTag(static_cast<int>(d));
        button->setTitle(std::to_string(d));
        button->addTarget(kit::ControlEvent::TouchUpInside, [this, d](kit::Control&) { selectDay(d); });
        m_grid->addSubview(button);
        // Buttons are pushed in day order, so m_days[d - 1] is day d, which dayButton and markDays
        // rely on.
        m_days.push_back(button);
    }
    markDays();
}

void CalendarView::markDays() {
    const year_month_day now = today();
    for (unsigned d = 1; d <= m_days.size(); ++d) {
        const year_month_day date = m_month / day{d};
        kit::Button& button = *m_days[d - 1];
        // Full dates are compared, so a selection in another month marks nothing here.
        const bool selected = m_selected == date;
        button.setSelected(selected);
        button.setBackgroundColor(selected ? std::optional<kit::Color>(kAccent) : std::nullopt);
        // Selection wins over today: the selected day gets white text on the accent, and today
        // otherwise gets accent text.
        button.setTitleColor(selected ? kit::Color::white() : date == now ? kAccent : kDayText);
    }
}

void CalendarView::describeDetails(std::vector<std::string>& details) const {
    kit::View::describeDetails(details);
    if (m_selected) {
        char text[16];
        // The text is ten characters, which fits the 16-byte buffer with its terminator.
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(m_selected->year()),
                      static_cast<unsigned>(m_selected->month()), static_cast<unsigned>(m_selected->day()));
        details.push_back(std::string("selected ") + text);
    }
}

} // namespace platform

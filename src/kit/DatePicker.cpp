/*
 * Stores only one TimePoint: every query splits it into local calendar parts, and every change
 * rebuilds it through mktime. A touch picks a wheel and a WheelTurn follows the finger. On lift,
 * either the turn's resting rows or a tapped row's offset goes to restOn, which turns the date,
 * clamps it with limited and reports it. A coasting rest holds back ValueChanged until the coast
 * timer fires, or until a new touch ends the coast early. m_coastFrom keeps the date from before
 * the coast and also marks that a report is still owed.
 */
#include "kit/DatePicker.h"

#include "kit/PickerView.h"
#include "kit/Runtime.h"
#include "kit/TouchEvent.h"
#include "kit/TouchTrace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <stdexcept>

namespace kit {

namespace {

constexpr double kDayColumnWidth = 64;
constexpr double kYearColumnWidth = 80;
// Wheels that go round turn as far as a finger takes them.
constexpr int kEndless = std::numeric_limits<int>::max() / 2;

std::tm localParts(TimePoint date) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm parts{};
    // localtime_r fills a tm owned by the caller rather than a shared static one.
    localtime_r(&seconds, &parts);
    return parts;
}

TimePoint fromLocalParts(std::tm parts) {
    parts.tm_isdst = -1; // let the time zone decide on summer time
    return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

const char* modeName(DatePickerMode mode) {
    switch (mode) {
    case DatePickerMode::Time:
        return "time";
    case DatePickerMode::Date:
        return "date";
    case DatePickerMode::DateAndTime:
        return "dateAndTime";
    case DatePickerMode::CountDownTimer:
        return "countdown";
    }
    return "";
}

const char* fieldName(DateField field) {
    switch (field) {
    case DateField::Year:
        return "year";
    case DateField::Month:
        return "month";
    case DateField::Day:
        return "day";
    case DateField::Hour:
        return "hour";
    case DateField::Minute:
        return "minute";
    }
    return "";
}

std::vector<DateField> modeFields(DatePickerMode mode) {
    switch (mode) {
    case DatePickerMode::Time:
    case DatePickerMode::CountDownTimer:
        return {DateField::Hour, DateField::Minute};
    case DatePickerMode::Date:
        return {DateField::Year, DateField::Month, DateField::Day};
    case DatePickerMode::DateAndTime:
        return {DateField::Year, DateField::Month, DateField::Day, DateField::Hour, DateField::Minute};
    }
    return {};
}

// The value `rows` on from `value` on a wheel of `count` values from `first` that goes round.
int wrapped(int value, long long rows, int first, int count) {
    // Taking rows % count first keeps the sum small for huge turns such as kEndless, and the next
    // line folds a negative remainder back. For example, value 3, rows -5, first 1, count 12: step
    // is (2 - 5) % 12 = -3, then (-3 + 12) % 12 = 9, giving 10.
    const long long step = (value - first + rows % count) % count;
    return first + static_cast<int>((step + count) % count);
}

// The fewest rows from one value to another on a wheel of `count` values that goes round.
int shortestTurn(int from, int to, int count) {
    int rows = ((to - from) % count + count) % count;
    // A turn longer than half the wheel goes the other way. For example, minute 55 to 5 is +10,
    // and minute 5 to 55 gives 50 rows, which is more than 30, so -10.
    return rows > count / 2 ? rows - count : rows;
}

int daysInMonth(int tmYear, int tmMonth) {
    std::tm last{};
    last.tm_year = tmYear;
    // mktime turns day 0 of the next month into the last day of this one. December's tm_mon + 1
    // rolls into January of the next year. Noon keeps a summer-time shift from moving the day.
    last.tm_mon = tmMonth + 1;
    last.tm_mday = 0; // the day before the next month's first
    last.tm_hour = 12;
    std::mktime(&last);
    return last.tm_mday;
}

int fieldValue(const std::tm& parts, DateField field) {
    switch (field) {
    case DateField::Year:
        return parts.tm_year + 1900;
    case DateField::Month:
        return parts.tm_mon + 1;
    case DateField::Day:
        return parts.tm_mday;
    case DateField::Hour:
        return parts.tm_hour;
    case DateField::Minute:
        return parts.tm_min;
    }
    return 0;
}

std::string twoDigits(int value) {
    const std::string digits = std::to_string(value);
    return digits.size() < 2 ? "0" + digits : digits;
}

} // namespace

DatePicker::DatePicker(Rect frame) : Control(frame), m_date(Runtime::current().clock().now()) {
    // Rows turning past the wheels' edges are not seen.
    setClipsToBounds(true);
}

void DatePicker::setDatePickerMode(DatePickerMode mode) {
    m_mode = mode;
    // Clamps again because leaving count-down mode brings the minimum and maximum back into force.
    m_date = limited(m_date);
}

TimePoint DatePicker::limited(TimePoint date) const {
    // Count-down mode uses only the time of day, so the date limits do not apply to it.
    if (m_mode == DatePickerMode::CountDownTimer)
        return date;
    if (m_minimumDate && date < *m_minimumDate)
        date = *m_minimumDate;
    if (m_maximumDate && date > *m_maximumDate)
        date = *m_maximumDate;
    return date;
}

// The program's date stops a coasting wheel, and nobody hears of the coast.
void DatePicker::setDate(TimePoint date, bool /*animated*/) {
    m_coast.cancel();
    m_coastFrom.reset();
    m_date = limited(date);
}

void DatePicker::setMinimumDate(std::optional<TimePoint> date) {
    m_minimumDate = date;
    m_date = limited(m_date);
}

void DatePicker::setMaximumDate(std::optional<TimePoint> date) {
    m_maximumDate = date;
    m_date = limited(m_date);
}

std::chrono::seconds DatePicker::countDownDuration() const {
    const std::tm parts = localParts(m_date);
    return std::chrono::hours(parts.tm_hour) + std::chrono::minutes(parts.tm_min);
}

TimePoint DatePicker::atTimeOfDay(int hours, int minutes) const {
    std::tm parts = localParts(m_date);
    parts.tm_hour = hours;
    parts.tm_min = minutes;
    parts.tm_sec = 0;
    return fromLocalParts(parts);
}

void DatePicker::setCountDownDuration(std::chrono::seconds duration) {
    if (duration < std::chrono::seconds(0) || duration >= std::chrono::hours(24))
        throw std::out_of_range("DatePicker::setCountDownDuration: " + std::to_string(duration.count()) +
                                " s is not between 0 and 23:59");
    // Truncates to whole minutes. For example, 5430 s is 90 minutes, which is set as 01:30 on the
    // date's own day.
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(duration).count();
    m_date = atTimeOfDay(static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
}

std::vector<DatePicker::Wheel> DatePicker::wheels() const {
    const auto fields = modeFields(m_mode);
    std::vector<Wheel> wheels;
    // Spacing goes only between columns, and the group is then centred, so x starts negative when
    // the picker is narrower than the wheels.
    double total = PickerView::kComponentSpacing * static_cast<double>(fields.size() - 1);
    for (DateField field : fields)
        total += field == DateField::Year ? kYearColumnWidth : kDayColumnWidth;
    double x = (bounds().width - total) / 2;
    for (DateField field : fields) {
        const double width = field == DateField::Year ? kYearColumnWidth : kDayColumnWidth;
        wheels.push_back({field, {x, 0, width, bounds().height}});
        x += width + PickerView::kComponentSpacing;
    }
    return wheels;
}

int DatePicker::value(DateField field) const {
    return fieldValue(localParts(m_date), field);
}

std::string DatePicker::rowText(DateField field, int offset) const {
    const std::tm parts = localParts(m_date);
    const int now = fieldValue(parts, field);
    switch (field) {
    case DateField::Year: {
        // Widened so that an offset near INT_MAX cannot overflow. Rows outside the held years stay
        // empty, and touchesEnded treats an empty row as nothing to tap.
        const long long year = static_cast<long long>(now) + offset;
        return year < kFirstYear || year > kLastYear ? std::string() : std::to_string(year);
    }
    case DateField::Month:
        return twoDigits(wrapped(now, offset, 1, 12));
    case DateField::Day:
        return twoDigits(wrapped(now, offset, 1, daysInMonth(parts.tm_year, parts.tm_mon)));
    case DateField::Hour:
        return twoDigits(wrapped(now, offset, 0, 24));
    case DateField::Minute:
        return twoDigits(wrapped(now, offset, 0, 60));
    }
    return {};
}

double DatePicker::wheelShift(int index) const {
    return m_turn && m_turn->wheel() == index ? m_turn->shift() : 0;
}

int DatePicker::rowsTo(DateField field, TimePoint date) const {
    const std::tm parts = localParts(m_date);
    const int from = fieldValue(parts, field);
    const int to = fieldValue(localParts(date), field);
    switch (field) {
    case DateField::Year:
        // Years do not go round, so the plain difference is the turn.
        return to - from;
    case DateField::Month:
        return shortestTurn(from, to, 12);
    case DateField::Day:
        return shortestTurn(from, to, daysInMonth(parts.tm_year, parts.tm_mon));
    case DateField::Hour:
        return shortestTurn(from, to, 24);
    case DateField::Minute:
        return shortestTurn(from, to, 60);
    }
    return 0;
}

TimePoint DatePicker::turned(DateField field, int rows) const {
    std::tm parts = localParts(m_date);
    switch (field) {
    case DateField::Year:
        parts.tm_year = std::clamp(parts.tm_year + 1900 + rows, kFirstYear, kLastYear) - 1900;
        break;
    case DateField::Month:
        parts.tm_mon = wrapped(parts.tm_mon, rows, 0, 12);
        break;
    case DateField::Day:
        parts.tm_mday = wrapped(parts.tm_mday, rows, 1, daysInMonth(parts.tm_year, parts.tm_mon));
        break;
    case DateField::Hour:
        parts.tm_hour = wrapped(parts.tm_hour, rows, 0, 24);
        break;
    case DateField::Minute:
        parts.tm_min = wrapped(parts.tm_min, rows, 0, 60);
        break;
    }
    // A day past the new month's end becomes its last. For example, 31 January turned one month
    // drops to 28 or 29 February before mktime could roll it into March.
    parts.tm_mday = std::min(parts.tm_mday, daysInMonth(parts.tm_year, parts.tm_mon));
    return fromLocalParts(parts);
}

int DatePicker::wheelAt(Point point) const {
    if (point.y < 0 || point.y >= bounds().height)
        return -1;
    const auto shown = wheels();
    for (std::size_t index = 0; index < shown.size(); ++index)
        if (point.x >= shown[index].column.minX() && point.x < shown[index].column.maxX())
            return static_cast<int>(index);
    return -1;
}

bool DatePicker::keepsDrag(Point start, Point translation) const {
    // Only a drag more vertical than horizontal, starting inside a column, stays with the picker.
    return std::abs(translation.y) > std::abs(translation.x) && wheelAt(start) >= 0;
}

void DatePicker::touchesBegan(const TouchEvent& event) {
    // A new touch ends any coast first, so the ValueChanged owed for the coast is sent before the
    // new turn starts.
    finishCoast();
    m_turn.reset();
    if (!acceptsTouches())
        return;
    const Point at = rootView()->convertPoint(event.location, this);
    const int index = wheelAt(at);
    if (index < 0)
        return;
    const DateField field = wheels()[static_cast<std::size_t>(index)].field;
    const int year = value(DateField::Year);
    const bool endless = field != DateField::Year;
    // The year wheel is bounded by the held years. For example, shown year 2024 gives -346 to +237
    // rows, while the other wheels go round freely.
    m_turn.emplace(index, kRowHeight, endless ? -kEndless : kFirstYear - year,
                   endless ? kEndless : kLastYear - year, event);
    // Gives the row offset from the middle row, whose top is at (height - kRowHeight) / 2. For
    // example, height 160 puts the middle row at 64 to 96, so y 100 is offset 1 and y 50 is offset
    // -1.
    m_touchedOffset = static_cast<int>(std::floor((at.y - (bounds().height - kRowHeight) / 2) / kRowHeight));
}

void DatePicker::touchesMoved(const TouchEvent& event) {
    if (m_turn)
        m_turn->follow(event);
}

void DatePicker::touchesEnded(const TouchEvent& event) {
    // The turn is taken out first, so it is gone on every return path.
    const auto turn = std::exchange(m_turn, std::nullopt);
    if (!turn || !acceptsTouches())
        return;
    // Holds a strong reference across restOn, whose action handlers may release the picker.
    const auto protector = weak_from_this().lock();
    const DateField field = wheels()[static_cast<std::size_t>(turn->wheel())].field;
    // A wheel that turned, or a finger past the slop, rests where the turn says and may coast.
    // Anything else is a tap.
    if (turn->isTurning() || event.movedPastSlop) {
        const WheelTurn::Rest rest = turn->rest(event);
        restOn(field, rest.rows, rest.coasts);
        return;
    }
    const Point at = rootView()->convertPoint(event.location, this);
    const int offset = static_cast<int>(std::floor((at.y - (bounds().height - kRowHeight) / 2) / kRowHeight));
    // A tap turns the wheel only when it lifts on the same wheel and row it went down on, and that
    // row shows text.
    if (wheelAt(at) == turn->wheel() && offset == m_touchedOffset && !rowText(field, offset).empty())
        restOn(field, offset, false);
}

void DatePicker::touchesCancelled(const TouchEvent&) {
    m_turn.reset();
}

void DatePicker::restOn(DateField field, int rows, bool coasts) {
    const TimePoint from = m_date;
    // limited clamps the result, so a wheel turned past the minimum or maximum lands back on it.
    m_date = limited(turned(field, rows));
    const std::string wheel = std::string("the ") + fieldName(field) + " wheel";
    TouchTrace::note(m_date == from ? wheel + " stays: " + describe()
                                    : "turned " + wheel + ": " + describe());
    if (m_date != from)
        TouchTrace::countMovement();
    if (!coasts) {
        reportRest(from);
        return;
    }
    // Keeps the date from before the turn, so the one report after the coast compares against it.
    m_coastFrom = from;
    m_coast =
        Runtime::current().loop().schedule(Seconds(WheelTurn::kCoastDuration), [this] { finishCoast(); });
}

void DatePicker::finishCoast() {
    m_coast.cancel();
    // exchange clears m_coastFrom before reporting, so a second call reports nothing.
    if (const auto from = std::exchange(m_coastFrom, std::nullopt))
        reportRest(*from);
}

void DatePicker::reportRest(TimePoint from) {
    // A rest on the same date, such as a wheel turned against the minimum, sends nothing.
    if (m_date != from)
        sendActions(ControlEvent::ValueChanged);
}

void DatePicker::describeDetails(std::vector<std::string>& details) const {
    Control::describeDetails(details);
    const std::tm parts = localParts(m_date);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min);
    details.push_back(modeName(m_mode));
    details.push_back(text);
}

} // namespace kit

#include "kit/DatePicker.h"

#include "kit/Runtime.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace kit {

namespace {
std::tm localParts(TimePoint date) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm parts{};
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
} // namespace

DatePicker::DatePicker(Rect frame) : Control(frame), m_date(Runtime::current().clock().now()) {
    // Rows turning past the wheels' edges are not seen.
    setClipsToBounds(true);
}

void DatePicker::setDatePickerMode(DatePickerMode mode) {
    m_mode = mode;
    m_date = limited(m_date);
}

TimePoint DatePicker::limited(TimePoint date) const {
    if (m_mode == DatePickerMode::CountDownTimer)
        return date;
    if (m_minimumDate && date < *m_minimumDate)
        date = *m_minimumDate;
    if (m_maximumDate && date > *m_maximumDate)
        date = *m_maximumDate;
    return date;
}

void DatePicker::setDate(TimePoint date, bool /*animated*/) {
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
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(duration).count();
    m_date = atTimeOfDay(static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
}

void DatePicker::changeByUser(TimePoint date) {
    if (!acceptsTouches() || date == m_date)
        return;
    m_date = date;
    sendActions(ControlEvent::ValueChanged);
}

void DatePicker::userSelectDate(TimePoint date) {
    if (m_mode == DatePickerMode::CountDownTimer)
        throw std::logic_error("DatePicker::userSelectDate: a count-down picker turns hours and minutes; "
                               "use userSelectCountDown");
    changeByUser(limited(date));
}

void DatePicker::userSelectCountDown(int hours, int minutes) {
    if (m_mode != DatePickerMode::CountDownTimer)
        throw std::logic_error("DatePicker::userSelectCountDown: the picker is not in count-down mode");
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        throw std::out_of_range("DatePicker::userSelectCountDown: " + std::to_string(hours) + " h " +
                                std::to_string(minutes) + " min is not on the wheels (0-23 h, 0-59 min)");
    changeByUser(atTimeOfDay(hours, minutes));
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

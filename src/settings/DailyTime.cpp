/*
 * Parses and stores "HH:mm" times of day and finds their next local occurrence. parse accepts only
 * well-formed, in-range text, so any DailyTime holds an hour from 0 to 23 and a minute from 0 to
 * 59.
 */
#include "settings/DailyTime.h"

#include <cctype>
#include <ctime>

namespace {

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

int twoDigits(std::string_view text) {
    // Relies on parse having already checked that both characters are digits.
    return (text[0] - '0') * 10 + (text[1] - '0');
}

// Today's date at the time, in local time; mktime settles summer time and days past the month's end.
kit::TimePoint atLocalTime(std::tm day, int hour, int minute) {
    day.tm_hour = hour;
    day.tm_min = minute;
    day.tm_sec = 0;
    day.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&day));
}

} // namespace

std::optional<DailyTime> DailyTime::parse(std::string_view text) {
    // "7:05" fails on length, and "24:00" passes here but then fails the range check below.
    if (text.size() != 5 || text[2] != ':' || !isDigit(text[0]) || !isDigit(text[1]) || !isDigit(text[3]) ||
        !isDigit(text[4]))
        return std::nullopt;
    const int hour = twoDigits(text.substr(0, 2));
    const int minute = twoDigits(text.substr(3, 2));
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return DailyTime(hour, minute);
}

std::string DailyTime::withoutColon(std::string_view text) {
    std::string compact(text);
    std::erase(compact, ':');
    return compact;
}

kit::TimePoint DailyTime::nextAfter(kit::TimePoint now) const {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm today{};
    localtime_r(&seconds, &today);
    const kit::TimePoint sameDay = atLocalTime(today, m_hour, m_minute);
    // A time equal to now is not "after", so it moves to tomorrow: at 08:30 exactly, 08:30 gives
    // tomorrow's 08:30.
    if (sameDay > now)
        return sameDay;
    std::tm tomorrow = today;
    ++tomorrow.tm_mday;
    return atLocalTime(tomorrow, m_hour, m_minute);
}

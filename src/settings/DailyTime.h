#pragma once

#include "kit/Clock.h"

#include <optional>
#include <string>
#include <string_view>

// A time of day written "HH:mm" (00:00 to 23:59), as the pickers show it and the alarm slots store it.
class DailyTime {
public:
    // Nothing unless the text is exactly two digits, ":" and two digits naming a real time.
    static std::optional<DailyTime> parse(std::string_view text);

    // The "HHmm" that contents and commands carry: the text without its colon.
    static std::string withoutColon(std::string_view text);

    // The first moment after `now` at this time of day in the process's time zone.
    kit::TimePoint nextAfter(kit::TimePoint now) const;

    int hour() const { return m_hour; }
    int minute() const { return m_minute; }

private:
    DailyTime(int hour, int minute) : m_hour(hour), m_minute(minute) {}

    int m_hour;
    int m_minute;
};

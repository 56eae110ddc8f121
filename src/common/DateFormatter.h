#pragma once

#include "kit/Clock.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Dates as texts in a fixed pattern, in the process's local time zone, always with Western digits
// whatever the phone's language (the "en_US" formatting the screens ask for). Pattern fields: "yyyy",
// "MM", "dd", "HH", "mm", "ss"; any character that is not a letter stands for itself.
class DateFormatter {
public:
    // Throws std::invalid_argument for letters that are not one of the fields above.
    explicit DateFormatter(std::string_view pattern);

    std::string format(kit::TimePoint date) const;
    // The date the text names, or std::nullopt when it does not follow the pattern, names no real day
    // or time, or lies outside the clock's range (1678 to 2262). A field takes one or two digits (up to four
    // for the year); fields the pattern lacks are those of 2000-01-01 00:00:00.
    std::optional<kit::TimePoint> parse(std::string_view text) const;

private:
    enum class Field { Year, Month, Day, Hour, Minute, Second, Literal };
    struct Part {
        Field field;
        char literal = 0;
    };

    std::vector<Part> m_parts;
};

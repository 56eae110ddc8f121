#pragma once

#include <cstdint>
#include <string>

// The chat's time labels: a message's time told relative to now, in bands of a minute, an hour, a day,
// 30 days and 365 days.
class MessageTimeText {
public:
    // Both in whole seconds since 1970. A time in the future reads as just now.
    static std::string describe(std::int64_t sendTime, std::int64_t now);
    // Whether `later` comes more than `seconds` after `earlier`, for any two stored times.
    static bool isLaterBy(std::int64_t later, std::int64_t earlier, std::int64_t seconds);
    // The run loop's clock in whole seconds since 1970 (the fraction dropped).
    static std::int64_t nowInWholeSeconds();
};

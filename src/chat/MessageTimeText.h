#pragma once

#include <cstdint>
#include <string>

// The chat's time labels: a message's time told relative to now, in bands of a minute, an hour, a day,
// 30 days and 365 days.
class MessageTimeText {
public:
    // Both in whole seconds since 1970. A time in the future reads as just now.
    static std::string describe(std::int64_t sendTime, std::int64_t now);
    // The run loop's clock in whole seconds since 1970 (the fraction dropped).
    static std::int64_t nowInWholeSeconds();
};

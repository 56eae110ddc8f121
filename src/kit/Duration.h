#pragma once

#include "kit/Clock.h"

namespace kit {

// Durations that come from people (a shell's wait, a command line's run time) pass through here before
// they reach the clock, so that no conversion or time point overflows.
class Duration {
public:
    // About a hundred years: longer than anything the program waits for.
    static constexpr double kLongestSeconds = 3.2e9;

    // Throws std::out_of_range saying what is wrong unless seconds is finite and from 0 to
    // kLongestSeconds.
    static Seconds checked(double seconds);
    // from + duration; throws std::out_of_range when that lies past the last time the clock can tell.
    static TimePoint after(TimePoint from, Seconds duration);
};

} // namespace kit

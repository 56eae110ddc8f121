#pragma once

#include <chrono>

namespace kit {

using TimePoint = std::chrono::system_clock::time_point;
using Seconds = std::chrono::duration<double>;

// The source of "now" for the run loop and every date the program takes.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
};

} // namespace kit

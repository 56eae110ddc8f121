/*
 * Clock that reads the wall time from std::chrono::system_clock.
 */
#pragma once

#include "kit/Clock.h"

namespace kit {

class SystemClock final : public Clock {
public:
    TimePoint now() const override { return std::chrono::system_clock::now(); }
};

} // namespace kit

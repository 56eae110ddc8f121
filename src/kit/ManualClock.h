#pragma once

#include "kit/Clock.h"

#include <atomic>

namespace kit {

// Test time: starts at a fixed instant and moves only through set(); RunLoop::advance drives it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(TimePoint start = defaultStart()) : m_now(start.time_since_epoch().count()) {}

    TimePoint now() const override { return TimePoint(TimePoint::duration(m_now.load())); }
    void set(TimePoint time) { m_now = time.time_since_epoch().count(); }

    // 2026-12-12 08:00:00 UTC, a Saturday.
    static TimePoint defaultStart() { return TimePoint(std::chrono::seconds(1797062400)); }

private:
    std::atomic<TimePoint::rep> m_now;
};

} // namespace kit

/*
 * Checks seconds given by people before they become clock durations or time points, and throws
 * std::out_of_range naming the bad value.
 */
#include "kit/Duration.h"

#include "kit/Geometry.h"

#include <cmath>
#include <stdexcept>

namespace kit {

Seconds Duration::checked(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0 || seconds > kLongestSeconds)
        throw std::out_of_range("a number of seconds from 0 to " + describeNumber(kLongestSeconds) +
                                ", not " + describeNumber(seconds));
    return Seconds(seconds);
}

TimePoint Duration::after(TimePoint from, Seconds duration) {
    const Seconds left = std::chrono::duration_cast<Seconds>(TimePoint::max() - from);
    // The !(count >= 0) form rejects NaN as well. Requiring duration below left keeps from +
    // duration under TimePoint::max; from at max leaves nothing, so every duration throws.
    if (!(duration.count() >= 0) || duration >= left)
        throw std::out_of_range("time cannot move on by " + describeNumber(duration.count()) +
                                " s: the clock ends " + describeNumber(std::floor(left.count())) + " s from now");
    return from + std::chrono::duration_cast<TimePoint::duration>(duration);
}

} // namespace kit

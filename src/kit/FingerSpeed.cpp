/*
 * Keeps only the finger's last step and its interval. start resets them, follow replaces them, and
 * atLift divides one by the other.
 */
#include "kit/FingerSpeed.h"

namespace kit {

void FingerSpeed::start(const TouchEvent& down) {
    *this = {};
    m_lastLocation = down.location;
    m_lastTime = down.time;
}

void FingerSpeed::follow(const TouchEvent& move) {
    m_lastStep = {move.location.x - m_lastLocation.x, move.location.y - m_lastLocation.y};
    m_lastInterval = move.time - m_lastTime;
    m_lastLocation = move.location;
    m_lastTime = move.time;
}

Point FingerSpeed::atLift(const TouchEvent& lift) const {
    // For example, a last step of 10 points over 0.02 s gives 500 points per second, unless the
    // lift comes more than 0.1 s later.
    if (m_lastInterval <= 0 || lift.time - m_lastTime > kRestingTime)
        return {};
    return {m_lastStep.x / m_lastInterval, m_lastStep.y / m_lastInterval};
}

} // namespace kit

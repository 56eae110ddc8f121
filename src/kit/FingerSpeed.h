#pragma once

#include "kit/Geometry.h"
#include "kit/TouchEvent.h"

namespace kit {

// How fast a finger was moving as it lifted, from its last move: what a scroll view's content or a wheel
// coasts on. A finger that rested before it lifted has no speed left.
class FingerSpeed {
public:
    // A finger resting this long before it lifts has no speed left.
    static constexpr double kRestingTime = 0.1;

    // Where and when the finger went down.
    void start(const TouchEvent& down);
    void follow(const TouchEvent& move);
    Point lastLocation() const { return m_lastLocation; }
    // Points per second in window direction at the lift.
    Point atLift(const TouchEvent& lift) const;

private:
    Point m_lastLocation;
    double m_lastTime = 0;
    Point m_lastStep;
    double m_lastInterval = 0;
};

} // namespace kit

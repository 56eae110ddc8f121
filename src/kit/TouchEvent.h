#pragma once

#include "kit/Geometry.h"

namespace kit {

// One finger's touch as the window receives it; locations are in window coordinates.
struct TouchEvent {
    enum class Phase { Began, Moved, Ended, Cancelled };

    Phase phase = Phase::Began;
    Point location;
    // Where the finger was at the previous event of the same touch (the location itself for Began).
    Point previousLocation;
};

} // namespace kit

#pragma once

#include "kit/Geometry.h"

namespace kit {

// One finger's touch as the window receives it; locations are in window coordinates (the window hands a
// touch on the keyboard to the keyboard's view in that view's own coordinates).
struct TouchEvent {
    enum class Phase { Began, Moved, Ended, Cancelled };

    Phase phase = Phase::Began;
    Point location;
    // Where the finger was at the previous event of the same touch (the location itself for Began).
    Point previousLocation;
    // When it happened, in seconds on any steady scale; a scroll view takes the finger's speed at the
    // lift from the last move.
    double time = 0;
    // Whether the finger has gone further than the pan slop from where it went down, at any phase of
    // this touch so far: such a touch is no tap.
    bool movedPastSlop = false;
};

} // namespace kit

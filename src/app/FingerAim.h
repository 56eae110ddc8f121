#pragma once

#include "app/ShellTarget.h"
#include "app/TargetFinder.h"
#include "kit/Geometry.h"

#include <utility>

namespace kit {
class Window;
}

// Where the shell's finger goes for a target: a point of the window itself, or where the target is drawn.
// Of several matches, those the window shows as they are come first (the finder's order among them),
// then those a scroll must bring in; the first a person can see once scrolled into view is taken, unless
// a finger there passes through it (a title that takes no touch) and another seen one takes the touch.
class FingerAim {
public:
    // The window and a point of it. Throws ShellError saying why the first match cannot be reached, or
    // that the point lies where no finger lands (outside the window).
    static std::pair<kit::Window*, kit::Point> at(const ShellTarget& target);
    // The middle of the visible part of the match (the view, the bar's item, the wheel's row or the
    // segment) once the scroll views holding it brought it into the window, in its root's coordinates.
    static kit::Point drawnPlace(const TargetFinder::Match& match);
};

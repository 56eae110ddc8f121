#pragma once

#include "kit/Geometry.h"

namespace kit {
class View;
}

// Whether a finger can reach a view in a window: a touch in the middle of the view's part inside all its
// superviews must land on the view, on a view inside it, or on a view it lies in (a label takes no
// touches itself), not on something above it such as an alert's cover or a pop-up's overlay.
class TouchReach {
public:
    // Throws ShellError saying the view is off screen or what covers it. Views outside any window (an
    // alert shown before there was one) are reachable.
    static void require(kit::View& view);
    // The middle of the view's part inside all its superviews, in its root's coordinates. Throws
    // ShellError when no part of it is on screen.
    static kit::Point centre(kit::View& view);
    // Whether the view a finger hits (may be null) is the view, lies in it, or holds it.
    static bool lands(const kit::View* hit, const kit::View& view);
};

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
    // The same for a touch at a point of the window on the view (on one of a bar's items).
    static void require(kit::View& view, kit::Point at);
    // The part (in the view's coordinates; by default all of it) that lies inside all its superviews, in
    // its root's coordinates; empty when none does.
    static kit::Rect visiblePart(kit::View& view);
    static kit::Rect visiblePart(kit::View& view, kit::Rect part);
    // The middle of the view's part inside all its superviews, in its root's coordinates. Throws
    // ShellError when no part of it is on screen.
    static kit::Point centre(kit::View& view);
    // The same for a part of the view (in its coordinates), such as a bar's item.
    static kit::Point centre(kit::View& view, kit::Rect part);
    // Whether `upper` is drawn over `lower` (both in one tree; a view is drawn over what holds it).
    static bool isAbove(const kit::View& upper, const kit::View& lower);
    // Whether the view a finger hits (may be null) is the view, lies in it, or holds it.
    static bool lands(const kit::View* hit, const kit::View& view);
};

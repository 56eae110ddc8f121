#pragma once

#include "kit/Geometry.h"

#include <utility>

namespace kit {
class View;
class Window;
} // namespace kit

// Where a finger goes for a view, and whether a person can see it there: the middle of the view's part
// inside all its superviews, not hidden from the eye by what is drawn over it (kit::Sight).
class TouchReach {
public:
    // Throws ShellError saying the view is off screen or what hides it. Views outside any window (an
    // alert shown before there was one) are reachable.
    static void require(kit::View& view);
    // The same for a touch at a point of the view's root on the view (on one of a bar's items).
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
    // Where a finger goes for the whole view: the window it touches the view through and the middle of
    // what shows of the view, as a point of that window. Throws ShellError when the view is in no window,
    // off screen or hidden from the eye.
    static std::pair<kit::Window*, kit::Point> aim(kit::View& view);
    // The window a finger touches the view through (the key window for what the keyboard shows in its
    // place), and a point of the view's root as a point of that window; null when there is none.
    static kit::Window* window(kit::View& view);
    static kit::Point inWindow(kit::View& view, kit::Point inRoot);
};

#pragma once

#include "kit/Geometry.h"

#include <string>
#include <vector>

namespace kit {
class ScrollView;
class View;
class Window;
} // namespace kit

// Brings what a command points at into the window as a person does: for each scroll view holding it,
// the nearest first, a finger drags the content through the window, in strokes across the part of that
// scroll view the window shows, by the distance that shows it there, and waits for the content to come to
// rest after each; a list that grows as it comes to rest is dragged again. What no finger can bring in
// stays where it is.
class ScrollIntoView {
public:
    // The whole view, or a part of it (in its coordinates, such as a bar's item).
    static void bring(kit::View& view);
    static void bring(kit::View& view, kit::Rect part);

    // A part of a scroll view's content (in its coordinates, such as a table's row): the scroll view
    // itself is dragged first, then those holding it.
    static void bringContent(kit::ScrollView& scroll, kit::Rect part);
    // A finger goes down at a point of the window over the list and drags it to its top, as far as the
    // screen below the point lets it at a time, however many strokes its height takes, then down past the
    // `above` points over its content (a refresh header) and lifts. Returns what the touches of the last
    // drag reached; throws ShellError when there is not room enough below the point, or when the list is
    // still not at its top after the strokes its height needs and 50 more for a list that grows.
    static std::vector<std::string> pullDown(kit::Window& window, kit::Point from, kit::ScrollView& scroll,
                                             double above);

    // The nearest scroll view that holds the view or is the view; null when there is none.
    static kit::ScrollView* holder(kit::View& view);
    // Drags the scroll view by one height of the part the window shows, up (towards its top) or down.
    // Returns false when it is already at that end.
    static bool page(kit::ScrollView& scroll, bool down);

    // A finger drags through the window from a point of it: down, moving by `distance` in `seconds` (0:
    // at once, and it rests before it lifts), lifting; then the content comes to rest. Returns what the
    // touches reached; throws ShellError, touching nothing, when the path leaves the window: a finger
    // stays on the glass.
    static std::vector<std::string> drag(kit::Window& window, kit::Point from, kit::Point distance,
                                         double seconds = 0);

private:
    // Drags the scroll view until the part of the view (in the view's coordinates) shows in it, or it
    // can move no further.
    static void bringWithin(kit::ScrollView& scroll, kit::View& view, kit::Rect part);
};

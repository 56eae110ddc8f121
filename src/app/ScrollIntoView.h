#pragma once

#include "kit/Geometry.h"

#include <string>

namespace kit {
class ScrollView;
class View;
} // namespace kit

// Brings what a command points at into the window as UI-test drivers do: each scroll view holding it,
// the nearest first, is dragged by the least distance that shows it inside the part of that scroll view
// the window shows, within the scroll view's content. What no scroll view can bring in stays where it is.
class ScrollIntoView {
public:
    // The whole view, or a part of it (in its coordinates, such as a bar's item).
    static void bring(kit::View& view);
    static void bring(kit::View& view, kit::Rect part);

    // The nearest scroll view that holds the view or is the view; null when there is none.
    static kit::ScrollView* holder(kit::View& view);
    // Drags the scroll view by one height of the part the window shows, up (towards its top) or down,
    // within its content. Returns false when it is already at that end.
    static bool page(kit::ScrollView& scroll, bool down);
};

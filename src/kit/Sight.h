#pragma once

#include "kit/Geometry.h"

namespace kit {

class View;

// What a person sees at a point of the screen: whether something drawn over a view hides it from the eye
// there. The shell and the layout audit ask it before they count a view as reachable.
class Sight {
public:
    // A background at least this opaque hides what lies under it.
    static constexpr double kHidingAlpha = 0.3;

    // What hides `view` at a point (in its root's coordinates): the keyboard, where it is up over a
    // window; else a view drawn later than `view` and not inside it that paints the point with an opaque
    // enough background or a picture (an opaque view, a pop-up's mask, an alert), named by the outermost
    // view of its branch that does not hold `view` (the alert, not its box). nullptr when the view shows
    // there. A transparent view laid over it (a control over a title) hides nothing, and what the view
    // lies on is drawn under it.
    static View* coverAt(View& view, Point point);

    // Whether the view paints over what lies under it with an opaque enough background or a picture.
    static bool hides(const View& view);
    // Whether the point (in the root's coordinates) lies in the view and in every ancestor that clips.
    static bool shows(const View& view, Point point);
};

} // namespace kit

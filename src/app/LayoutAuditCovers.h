#pragma once

#include "kit/Geometry.h"

namespace kit {
class View;
}
class LayoutAuditScene;
struct PlacedView;

// What is drawn over other views on purpose, so that a person does not take what lies under it for a
// fault: a pop-up with its dimmed overlay, a dialog, a busy cover, a toast for its few seconds, an open
// drop-down (a list, a menu, a month calendar), the edit menu with the clear layer that catches taps around
// it, a wheel or date picker (and its toolbar) opened over the screen, a dark backdrop over the whole screen
// (the picture viewer's), and the content of a card laid on the control that takes the card's other taps.
class LayoutAuditCovers {
public:
    // What covers a control whose middle (root coordinates) a finger meets on `hit`, another view, as a
    // person finds it: what is drawn over it and hides it from the eye there, or else, while the eye sees
    // it, the view that takes the finger when that is no control (a list laid over a button). A control
    // laid over it answers the finger as it looks, and what covers on purpose covers nothing; nullptr then.
    static const kit::View* cover(const LayoutAuditScene& scene, const PlacedView& control,
                                  const kit::View& hit, kit::Point middle);
    // Whether the view a finger hits over `covered`, or a view holding it but not `covered`, is such a
    // cover. `screen` in root coordinates.
    static bool coversOnPurpose(const kit::View& hit, const kit::View& covered, const kit::Rect& screen);
};

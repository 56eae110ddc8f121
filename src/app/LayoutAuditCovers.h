#pragma once

#include "kit/Geometry.h"

namespace kit {
class View;
}

// What is drawn over other views on purpose, so that a person does not take what lies under it for a
// fault: a pop-up with its dimmed overlay, a dialog, a busy cover, an open drop-down (a list, a menu, a month calendar), the edit menu with
// the clear layer that catches taps around it, a wheel or date picker (and its toolbar) opened over the
// screen, a dark backdrop over the whole screen (the picture viewer's), and the content of a card laid on
// the control that takes the card's other taps.
class LayoutAuditCovers {
public:
    // Whether the view a finger hits over `covered`, or a view holding it but not `covered`, is such a
    // cover. `screen` in root coordinates.
    static bool coversOnPurpose(const kit::View& hit, const kit::View& covered, const kit::Rect& screen);
};

#pragma once

#include "kit/Control.h"
#include "kit/View.h"
#include "kit/Window.h"

#include <gtest/gtest.h>

namespace support {

// A finger on the middle of the view: the window hit-tests there, and the control it hits (or the nearest
// control holding what it hits) is tapped. A view lying over the one aimed at takes the tap instead.
inline void tapThroughWindow(kit::View& view) {
    auto* window = dynamic_cast<kit::Window*>(view.rootView());
    ASSERT_TRUE(window) << view.describe() << " is in no window";
    const kit::Rect bounds = view.bounds();
    const kit::Point at =
        view.convertPoint({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2}, nullptr);
    for (kit::View* hit = window->hitTest(at); hit; hit = hit->superview()) {
        if (auto* control = dynamic_cast<kit::Control*>(hit)) {
            control->tap();
            return;
        }
    }
    ADD_FAILURE() << "no control takes a tap at the middle of " << view.describe();
}

} // namespace support

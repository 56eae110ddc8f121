/*
 * Passes touches and actions on for a recogniser: handleTouch starts a fresh record of where a
 * touch began on Began and hands every phase to the subclass's touch(), and fire() runs the
 * actions.
 */
#include "kit/GestureRecognizer.h"

#include <cmath>

namespace kit {

void GestureRecognizer::fire() {
    if (!m_enabled || !m_view)
        return;
    // The protector keeps the recogniser alive if an action drops its last owner. The copied list
    // lets actions add targets during the loop.
    auto protector = shared_from_this();
    const auto actions = m_actions;
    for (const auto& action : actions)
        action(*this);
}

void GestureRecognizer::handleTouch(const TouchEvent& event) {
    if (event.phase == TouchEvent::Phase::Began) {
        m_recognizedTouch = false;
        m_touchStart = event.location;
    }
    auto protector = shared_from_this();
    touch(event);
}

bool GestureRecognizer::wandered(const TouchEvent& event) const {
    // Straight-line distance: moving 6 across and 8 down is exactly 10, which does not count as
    // wandered.
    return std::hypot(event.location.x - m_touchStart.x, event.location.y - m_touchStart.y) >
           kAllowableMovement;
}

} // namespace kit

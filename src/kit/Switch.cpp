/*
 * A switch fixed at kSize that decides its new state when the finger lifts. isOnAtLift tells a tap
 * from a slide using Control's slop test. touchEnded and liftDescription both use it, so the trace
 * names the same result the switch applies.
 */
#include "kit/Switch.h"

#include "kit/TouchTrace.h"

#include <cmath>

namespace kit {

Switch::Switch() : Switch(Rect{}) {
}

Switch::Switch(Rect frame) : Control(Rect{frame.x, frame.y, kSize.width, kSize.height}) {
}

void Switch::setFrame(Rect frame) {
    Control::setFrame({frame.x, frame.y, kSize.width, kSize.height});
}

void Switch::setOn(bool on, bool) {
    m_on = on;
}

bool Switch::keepsDrag(Point, Point translation) const {
    return std::abs(translation.x) >= std::abs(translation.y);
}

bool Switch::isOnAtLift(bool inside) const {
    if (touchMovedPastSlop()) {
        const double across = touchLocation().x - touchStartLocation().x;
        // A slide with no net horizontal movement keeps the current state; ending 12 points right
        // of the start turns it on, wherever the finger lifts.
        return across == 0 ? m_on : across > 0;
    }
    // A tap that lifts outside the switch leaves it as it was.
    return inside ? !m_on : m_on;
}

void Switch::touchEnded(bool inside) {
    if (touchMovedPastSlop())
        TouchTrace::countMovement();
    const bool on = isOnAtLift(inside);
    // An unchanged state sends nothing: sliding right on a switch that is already on is silent.
    if (on == m_on)
        return;
    m_on = on;
    sendActions(ControlEvent::ValueChanged);
}

std::string Switch::liftDescription(bool inside) const {
    if (!touchMovedPastSlop())
        return Control::liftDescription(inside);
    return "slid " + describe() + ", ends " + (isOnAtLift(inside) ? "on" : "off");
}

void Switch::describeDetails(std::vector<std::string>& details) const {
    View::describeDetails(details);
    details.push_back(m_on ? "on" : "off");
    Control::describeDetails(details);
}

} // namespace kit

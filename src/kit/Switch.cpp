#include "kit/Switch.h"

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

void Switch::touchEnded(bool inside) {
    bool on = m_on;
    if (touchMovedPastSlop()) {
        const double across = touchLocation().x - touchStartLocation().x;
        on = across == 0 ? m_on : across > 0;
    } else if (inside) {
        on = !m_on;
    }
    if (on == m_on)
        return;
    m_on = on;
    sendActions(ControlEvent::ValueChanged);
}

std::string Switch::liftDescription(bool inside) const {
    return touchMovedPastSlop() ? "slid " + describe() : Control::liftDescription(inside);
}

void Switch::describeDetails(std::vector<std::string>& details) const {
    View::describeDetails(details);
    details.push_back(m_on ? "on" : "off");
    Control::describeDetails(details);
}

} // namespace kit

#include "kit/Switch.h"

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

void Switch::touchEnded(bool inside) {
    if (!inside)
        return;
    m_on = !m_on;
    sendActions(ControlEvent::ValueChanged);
}

void Switch::describeDetails(std::vector<std::string>& details) const {
    View::describeDetails(details);
    details.push_back(m_on ? "on" : "off");
    Control::describeDetails(details);
}

} // namespace kit

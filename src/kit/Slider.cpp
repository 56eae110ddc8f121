/*
 * Keeps a slider's value inside its range and maps it to and from the thumb's place on the track.
 * Control's touch hooks drive it. touchBegan records the value at touch down, and touchMovedTo
 * turns a place into a value through valueAt and hands it to moveThumb. touchEnded sends
 * ValueChanged for a non-continuous slider only when the value differs from the recorded one.
 * moveThumb acts only while Control reports tracking, so slide wraps it in touchDown and touchUp.
 */
#include "kit/Slider.h"

#include "kit/TouchTrace.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace kit {

Slider::Slider() : Slider(Rect{}) {
}

Slider::Slider(Rect frame) : Control(frame) {
}

double Slider::clamped(double value) const {
    // The upper bound is never below the lower one, so std::clamp always gets a valid range even
    // if the two limits were ever crossed.
    return std::clamp(value, m_minimum, std::max(m_minimum, m_maximum));
}

void Slider::setValue(double value, bool) {
    m_value = clamped(value);
}

void Slider::setMinimumValue(double minimum) {
    m_minimum = minimum;
    // Raising the minimum past the maximum drags the maximum along: minimum 5 with maximum 1 makes
    // both 5, and the value clamps to 5.
    m_maximum = std::max(m_maximum, minimum);
    m_value = clamped(m_value);
}

void Slider::setMaximumValue(double maximum) {
    m_maximum = maximum;
    // Lowering the maximum below the minimum drags the minimum down, so the range stays ordered.
    m_minimum = std::min(m_minimum, maximum);
    m_value = clamped(m_value);
}

void Slider::moveThumb(double value) {
    if (!isTracking())
        return;
    const double moved = clamped(value);
    // An unchanged value sends nothing, even on a continuous slider.
    if (moved == m_value)
        return;
    m_value = moved;
    if (m_continuous)
        sendActions(ControlEvent::ValueChanged);
}

void Slider::touchBegan() {
    // touchEnded compares against this to decide whether a non-continuous drag changed anything.
    m_valueAtTouchDown = m_value;
}

void Slider::touchEnded(bool) {
    if (touchMovedPastSlop())
        TouchTrace::countMovement();
    if (!m_continuous && m_value != m_valueAtTouchDown)
        sendActions(ControlEvent::ValueChanged);
}

void Slider::slide(double value) {
    // Holds the slider alive for the whole drag, so actions sent from moveThumb or touchUp cannot
    // free it between the steps.
    const auto protector = weak_from_this().lock();
    touchDown();
    moveThumb(value);
    touchUp();
}

Point Slider::thumbCenter(double value) const {
    const double left = kThumbRadius;
    const double right = bounds().width - kThumbRadius;
    const double range = m_maximum - m_minimum;
    // An empty range (minimum equals maximum) puts the thumb at the left end.
    const double fraction = range > 0 ? (clamped(value) - m_minimum) / range : 0;
    return {left + (right - left) * fraction, bounds().height / 2};
}

double Slider::valueAt(Point point) const {
    const double track = bounds().width - 2 * kThumbRadius;
    if (track <= 0)
        return m_minimum;
    // Example: a width of 228 gives a track of 200; x 114 is fraction 0.5, which is value 0.5 in a
    // 0 to 1 range. Points beyond either end clamp to the limits.
    const double fraction = std::clamp((point.x - kThumbRadius) / track, 0.0, 1.0);
    // A finger places the thumb to a millionth; finer is only rounding error.
    return std::round((m_minimum + fraction * (m_maximum - m_minimum)) * 1e6) / 1e6;
}

void Slider::touchMovedTo(Point point) {
    moveThumb(valueAt(point));
}

bool Slider::keepsDrag(Point start, Point translation) const {
    const Point thumb = thumbCenter(m_value);
    // Example: a drag starting 20 points from the thumb's centre is kept, because 20 is within 14
    // + 10; a drag that moves more vertically than horizontally is refused.
    return std::abs(translation.x) >= std::abs(translation.y) &&
           std::hypot(start.x - thumb.x, start.y - thumb.y) <= kThumbRadius + kThumbReach;
}

std::string Slider::liftDescription(bool inside) const {
    return touchMovedPastSlop() ? "slid " + describe() : Control::liftDescription(inside);
}

void Slider::describeDetails(std::vector<std::string>& details) const {
    View::describeDetails(details);
    std::ostringstream text;
    text << "value " << m_value << " (" << m_minimum << "-" << m_maximum << ")";
    details.push_back(text.str());
    Control::describeDetails(details);
}

} // namespace kit

#include "kit/SegmentedControl.h"

#include "kit/TouchEvent.h"

#include <stdexcept>

namespace kit {

SegmentedControl::SegmentedControl(std::vector<std::string> titles) : m_titles(std::move(titles)) {
}

void SegmentedControl::checkIndex(int index) const {
    if (index < 0 || index >= numberOfSegments())
        throw std::out_of_range("SegmentedControl: segment " + std::to_string(index) + " of " +
                                std::to_string(numberOfSegments()));
}

std::string SegmentedControl::titleForSegment(int index) const {
    if (index < 0 || index >= numberOfSegments())
        return {};
    return m_titles[static_cast<std::size_t>(index)];
}

void SegmentedControl::setTitle(std::string title, int index) {
    checkIndex(index);
    m_titles[static_cast<std::size_t>(index)] = std::move(title);
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    if (index != kNoSegment)
        checkIndex(index);
    m_selected = index;
}

Rect SegmentedControl::segmentRect(int index) const {
    checkIndex(index);
    const double width = bounds().width / numberOfSegments();
    return {width * index, 0, width, bounds().height};
}

void SegmentedControl::tapSegment(int index) {
    checkIndex(index);
    if (!acceptsTouches())
        return;
    const auto protector = weak_from_this().lock();
    m_touchedSegment = index;
    touchDown();
    touchUp();
}

void SegmentedControl::choose(int index) {
    if (index == m_selected)
        return;
    m_selected = index;
    sendActions(ControlEvent::ValueChanged);
}

void SegmentedControl::touchesEnded(const TouchEvent& event) {
    const Point at = rootView()->convertPoint(event.location, this);
    m_touchedSegment = kNoSegment;
    for (int index = 0; index < numberOfSegments(); ++index)
        if (segmentRect(index).contains(at))
            m_touchedSegment = index;
    Control::touchesEnded(event);
}

void SegmentedControl::touchEnded(bool inside) {
    if (inside && m_touchedSegment != kNoSegment)
        choose(m_touchedSegment);
}

std::string SegmentedControl::liftDescription(bool inside) const {
    if (!inside || m_touchedSegment == kNoSegment)
        return Control::liftDescription(inside);
    return (touchMovedPastSlop() ? "touch up inside segment " : "tapped segment ") +
           std::to_string(m_touchedSegment) + " of " + describe();
}

void SegmentedControl::describeDetails(std::vector<std::string>& details) const {
    View::describeDetails(details);
    std::string segments;
    for (int i = 0; i < numberOfSegments(); ++i) {
        segments += i == 0 ? "[" : " | ";
        segments += (i == m_selected ? "*" : "") + quoted(m_titles[static_cast<std::size_t>(i)]);
    }
    if (!segments.empty())
        details.push_back(segments + "]");
    Control::describeDetails(details);
}

} // namespace kit

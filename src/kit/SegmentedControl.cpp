#include "kit/SegmentedControl.h"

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
    touchDown();
    if (index != m_selected) {
        m_selected = index;
        sendActions(ControlEvent::ValueChanged);
    }
    touchUp();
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

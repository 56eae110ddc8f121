/*
 * Adds a callout to a track point. The first selection builds a bubble with two wrapping white
 * labels and keeps it. Each selection refreshes the labels from name and sub and attaches the
 * bubble, and each deselection detaches it.
 */
#include "location/CustomAnnotationView.h"

#include "kit/Label.h"
#include "location/CustomCalloutView.h"

namespace {

std::shared_ptr<kit::Label> calloutLabel(kit::Rect frame, double fontSize) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setBackgroundColor(kit::Color::clear());
    label->setTextColor(kit::Color::white());
    label->setNumberOfLines(0);
    label->setFont(kit::Font::systemFont(fontSize));
    return label;
}

} // namespace

void CustomAnnotationView::makeCallout() {
    const kit::Size size = kCalloutSize;
    // The bubble's centre sits half its height above the view's top, so with no offset a 300 by 80
    // bubble spans y −80 to 0 and its bottom meets the view's top.
    const double centreX = bounds().width / 2 + calloutOffset().x;
    const double centreY = -size.height / 2 + calloutOffset().y;
    m_calloutView = std::make_shared<CustomCalloutView>(
        kit::Rect{centreX - size.width / 2, centreY - size.height / 2, size.width, size.height});
    m_nameLabel = calloutLabel({5, 0, 295, 55}, 15);
    m_subLabel = calloutLabel({20, 48, 295, 20}, 13);
    m_calloutView->addSubview(m_nameLabel);
    m_calloutView->addSubview(m_subLabel);
}

void CustomAnnotationView::setSelected(bool selected, bool animated) {
    if (selected == isSelected())
        return;
    if (selected) {
        if (!m_calloutView)
            makeCallout();
        m_nameLabel->setText(m_name);
        m_subLabel->setText(m_sub);
        addSubview(m_calloutView);
    } else if (m_calloutView) {
        m_calloutView->removeFromSuperview();
    }
    platform::MapAnnotationView::setSelected(selected, animated);
}

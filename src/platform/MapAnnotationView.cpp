#include "platform/MapAnnotationView.h"

#include "kit/Label.h"

namespace platform {

namespace {

constexpr double kCalloutWidth = 160;
constexpr double kCalloutHeight = 30;

} // namespace

MapAnnotationView::MapAnnotationView(std::shared_ptr<PointAnnotation> annotation, std::string reuseIdentifier)
    : m_annotation(std::move(annotation)), m_reuseIdentifier(std::move(reuseIdentifier)) {
}

void MapAnnotationView::setImage(kit::ImagePtr image) {
    m_image = std::move(image);
    if (m_image) {
        const kit::Point oldCenter = center();
        const kit::Size size = m_image->size();
        setFrame({oldCenter.x - size.width / 2, oldCenter.y - size.height / 2, size.width, size.height});
    }
    if (superview())
        superview()->setNeedsLayout();
}

void MapAnnotationView::setCenterOffset(kit::Point offset) {
    m_centerOffset = offset;
    if (superview())
        superview()->setNeedsLayout();
}

kit::Point MapAnnotationView::centerOffsetPuttingTipOnPoint(const kit::Image& image) {
    int row = image.pixelHeight() - 1;
    const auto drawn = [&](int y) {
        for (int x = 0; x < image.pixelWidth(); ++x)
            if (image.pixelAt(x, y).alpha > 0.5)
                return true;
        return false;
    };
    while (row >= 0 && !drawn(row))
        --row;
    const double tip = (row + 1) / image.scale();
    return {0, image.size().height / 2 - tip};
}

void MapAnnotationView::setSelected(bool selected, bool /*animated*/) {
    m_selected = selected;
    showStandardCallout(selected && m_canShowCallout);
}

void MapAnnotationView::showStandardCallout(bool shown) {
    if (!shown) {
        if (m_standardCallout)
            m_standardCallout->removeFromSuperview();
        return;
    }
    if (!m_standardCallout) {
        m_standardCallout = std::make_shared<kit::Label>();
        m_standardCallout->setBackgroundColor(kit::Color::white());
        m_standardCallout->setCornerRadius(6);
        m_standardCallout->setFont(kit::Font::systemFont(14));
        m_standardCallout->setTextAlignment(kit::TextAlignment::Center);
    }
    m_standardCallout->setText(m_annotation ? m_annotation->title() : "");
    const double x = bounds().width / 2 + m_calloutOffset.x - kCalloutWidth / 2;
    const double y = -kCalloutHeight + m_calloutOffset.y;
    m_standardCallout->setFrame({x, y, kCalloutWidth, kCalloutHeight});
    addSubview(m_standardCallout);
}

kit::View* MapAnnotationView::hitTest(kit::Point point) {
    if (kit::View* hit = kit::View::hitTest(point))
        return hit;
    if (!m_selected || isHidden() || !isUserInteractionEnabled())
        return nullptr;
    // A callout stands outside the bounds; a touch on it still belongs to this view.
    for (auto it = subviews().rbegin(); it != subviews().rend(); ++it) {
        const kit::Rect frame = (*it)->frame();
        if (!(*it)->isHidden() && frame.contains(point)) {
            kit::View* hit = (*it)->hitTest({point.x - frame.x, point.y - frame.y});
            return hit ? hit : this;
        }
    }
    return nullptr;
}

void MapAnnotationView::describeDetails(std::vector<std::string>& details) const {
    kit::View::describeDetails(details);
    if (m_annotation) {
        if (!m_annotation->title().empty())
            details.push_back(kit::quoted(m_annotation->title()));
        details.push_back(m_annotation->coordinate().describe());
    }
    if (m_selected)
        details.push_back("selected");
}

} // namespace platform

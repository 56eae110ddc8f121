/*
 * Places one annotation's view on the map, shows its callout and lets a finger drag it. setImage
 * and setCenterOffset resize or move the view and ask the superview to lay out again. Selection
 * shows or hides a title label above the view; the label is made once and reused. Touches drive a
 * small drag state: touchesBegan starts a lift timer, lift sets m_lifted, moves update m_dragShift
 * and lay the map out again, and touchesEnded or touchesCancelled put the view down. touchesEnded
 * also has the map move the annotation by the finger's total shift.
 */
#include "platform/MapAnnotationView.h"

#include "kit/Label.h"
#include "kit/Runtime.h"
#include "kit/TouchEvent.h"
#include "kit/TouchTrace.h"
#include "platform/MapView.h"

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
        // The view keeps its centre while taking the image's size: a 20 by 30 image around centre
        // (100, 100) gives the frame (90, 85, 20, 30).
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
    // Scans rows from the bottom up for the first one holding a pixel more than half opaque.
    int row = image.pixelHeight() - 1;
    const auto drawn = [&](int y) {
        for (int x = 0; x < image.pixelWidth(); ++x)
            if (image.pixelAt(x, y).alpha > 0.5)
                return true;
        return false;
    };
    while (row >= 0 && !drawn(row))
        --row;
    // row + 1 counts the pixel rows down to the tip's lower edge, and dividing by the scale gives
    // points. Example: a 40-pixel image at scale 2 (20 points high) with its tip in row 37 gives
    // tip 19 and offset (0, 10 - 19) = (0, -9), raising the image so the tip lands on the point. A
    // fully clear image ends at row -1, which gives tip 0.
    const double tip = (row + 1) / image.scale();
    return {0, image.size().height / 2 - tip};
}

void MapAnnotationView::setSelected(bool selected, bool /*animated*/) {
    m_selected = selected;
    // Deselecting always hides the callout; selecting shows it only when the view can show one.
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
    // The label is centred over the view with its bottom edge on the view's top, then moved by the
    // callout offset. A 30-point-wide view with no offset puts the label at (-65, -30).
    const double x = bounds().width / 2 + m_calloutOffset.x - kCalloutWidth / 2;
    const double y = -kCalloutHeight + m_calloutOffset.y;
    m_standardCallout->setFrame({x, y, kCalloutWidth, kCalloutHeight});
    addSubview(m_standardCallout);
}

kit::View* MapAnnotationView::hitTest(kit::Point point) {
    // The usual hit test inside the bounds comes first.
    if (kit::View* hit = kit::View::hitTest(point))
        return hit;
    if (!m_selected || isHidden() || !isUserInteractionEnabled())
        return nullptr;
    // A callout stands outside the bounds; a touch on it still belongs to this view.
    for (auto it = subviews().rbegin(); it != subviews().rend(); ++it) {
        const kit::Rect frame = (*it)->frame();
        if (!(*it)->isHidden() && frame.contains(point)) {
            // The point is converted into the subview's coordinates. A subview that reports no hit
            // of its own still counts as a hit on this view.
            kit::View* hit = (*it)->hitTest({point.x - frame.x, point.y - frame.y});
            return hit ? hit : this;
        }
    }
    return nullptr;
}

void MapAnnotationView::touchesBegan(const kit::TouchEvent& event) {
    m_touchStart = event.location;
    // The lift timer starts only for a draggable view with an annotation, sitting directly in a
    // MapView, while a runtime exists.
    if (m_draggable && m_annotation && dynamic_cast<MapView*>(superview()) && kit::Runtime::exists())
        m_liftTimer = kit::Runtime::current().loop().schedule(kit::Seconds(kLiftDelay), [this] { lift(); });
    kit::View::touchesBegan(event);
}

void MapAnnotationView::lift() {
    m_lifted = true;
    kit::TouchTrace::note("picked up " + describe());
}

void MapAnnotationView::touchesMoved(const kit::TouchEvent& event) {
    if (!m_lifted) {
        // A finger that moves on before the view lifted drags the map.
        if (event.movedPastSlop)
            m_liftTimer.cancel();
        kit::View::touchesMoved(event);
        return;
    }
    // The shift is measured from where the touch began. Laying out at once makes the view follow
    // the finger.
    m_dragShift = {event.location.x - m_touchStart.x, event.location.y - m_touchStart.y};
    if (superview()) {
        superview()->setNeedsLayout();
        superview()->layoutIfNeeded();
    }
}

void MapAnnotationView::touchesEnded(const kit::TouchEvent& event) {
    // Cancelled so that a pending lift cannot fire after the finger has left.
    m_liftTimer.cancel();
    if (!m_lifted) {
        kit::View::touchesEnded(event);
        return;
    }
    // Holds a strong reference so the view lasts through the calls below even if the map lets go
    // of it meanwhile.
    const auto protector = weak_from_this().lock();
    const kit::Point shift{event.location.x - m_touchStart.x, event.location.y - m_touchStart.y};
    // The map is read before putDown.
    auto* map = dynamic_cast<MapView*>(superview());
    putDown();
    if (!map || !m_annotation)
        return;
    // The new coordinate is the annotation's current screen point moved by the finger's total
    // shift, converted back into a coordinate.
    const kit::Point point = map->pointForCoordinate(m_annotation->coordinate());
    map->dragAnnotationView(*this, map->coordinateForPoint({point.x + shift.x, point.y + shift.y}));
    kit::TouchTrace::note("dropped " + describe());
    kit::TouchTrace::countMovement();
}

void MapAnnotationView::touchesCancelled(const kit::TouchEvent& event) {
    m_liftTimer.cancel();
    if (!m_lifted) {
        kit::View::touchesCancelled(event);
        return;
    }
    putDown();
}

void MapAnnotationView::putDown() {
    m_lifted = false;
    m_dragShift = {};
    if (superview())
        superview()->setNeedsLayout();
}

bool MapAnnotationView::keepsDrag(kit::Point /*start*/, kit::Point /*translation*/) const {
    // While the view is lifted, drags stay with it instead of going to the map.
    return m_lifted;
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

/*
 * A view that shows a map around a centre and zoom level, with annotation views and overlays on
 * top. Coordinates become view points through web-Mercator world points relative to the centre.
 * Changes to the centre, zoom or size go through regionChanged. That schedules one askForTiles,
 * which hands the tile grid to the shared tile source and plans the next look. Annotation views
 * are made by the delegate or as pins and pinned to their coordinates in layoutSubviews. Removed
 * views with a reuse identifier go to a queue for dequeueReusableAnnotationView. Taps select
 * annotations, and selecting one moves the map so its view and callout stay visible.
 */
#include "platform/MapView.h"

#include "kit/Runtime.h"
#include "kit/TouchEvent.h"
#include "kit/TouchTrace.h"
#include "platform/MapAnnotationView.h"
#include "platform/MapCircle.h"
#include "platform/MapOverlay.h"
#include "platform/MapOverlayView.h"
#include "platform/MapProjection.h"
#include "platform/MapTileGrid.h"
#include "platform/MapTileSource.h"
#include "platform/MapViewDelegate.h"
#include "platform/PinAnnotationView.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// How far a shown callout stays from the map's edges.
constexpr double kCalloutMargin = 5;

} // namespace

MapView::MapView(kit::Rect frame) : kit::View(frame) {
    setClipsToBounds(true);
}

MapView::~MapView() {
    // The moved handlers capture this, so they are cleared before the view goes.
    for (const auto& annotation : m_annotations)
        annotation->setMovedHandler({});
    // Checked so that destroying a map never creates the tile source or a runtime.
    if (kit::Runtime::exists() && kit::Runtime::current().hasSingleton<MapTileSource>())
        MapTileSource::shared().stopShowing(this);
}

void MapView::setCenterCoordinate(LocationCoordinate center, bool /*animated*/) {
    // m_centerGiven lets the first centre through even if it equals the default.
    if (!center.isValid() || (m_centerGiven && center == m_center))
        return;
    m_centerGiven = true;
    m_center = center;
    setNeedsLayout();
    regionChanged();
}

void MapView::setZoomLevel(double zoomLevel, bool /*animated*/) {
    if (!std::isfinite(zoomLevel))
        return;
    // Out-of-range zooms are clamped rather than refused; NaN and infinity are ignored.
    const double clamped = std::clamp(zoomLevel, kMinimumZoomLevel, kMaximumZoomLevel);
    if (clamped == m_zoomLevel)
        return;
    m_zoomLevel = clamped;
    setNeedsLayout();
    regionChanged();
}

void MapView::setFrame(kit::Rect frame) {
    const kit::Size before = bounds().size();
    kit::View::setFrame(frame);
    // Only a change of size changes which tiles are needed; a move alone does not.
    if (bounds().size() != before)
        regionChanged();
}

void MapView::regionChanged() {
    // Asked once the caller has set the whole region (centre, zoom and size often change together).
    if (!m_centerGiven || !kit::Runtime::exists() || m_tileRequest.isActive())
        return;
    // A zero-delay task runs after the caller's current changes, and isActive keeps at most one
    // pending. Centre, zoom and size set together cost one request.
    m_tileRequest = kit::Runtime::current().loop().schedule(kit::Seconds(0), [this] { askForTiles(true); });
}

void MapView::askForTiles(bool retryFailed) {
    auto& source = MapTileSource::shared();
    const kit::TimePoint now = kit::Runtime::current().loop().now();
    std::optional<kit::TimePoint> lookAgain;
    const MapTileGrid grid(m_center, m_zoomLevel, bounds().size());
    source.show(this, grid.tiles(), retryFailed);
    for (const auto& tile : grid.tiles()) {
        // A due retry time counts as none. A tile on its way is looked at again after
        // kFirstBackOff. The earliest of all these wins. Example: one tile backing off until
        // now+10 s and one on its way give a look in 5 s.
        std::optional<kit::TimePoint> next = source.retryTime(tile);
        // Due and still not asked (no tile server, or the tile is at hand after all): looking again
        // would change nothing.
        if (next && *next <= now)
            next.reset();
        if (!next && source.isOnItsWay(tile))
            next = now + std::chrono::duration_cast<kit::TimePoint::duration>(MapTileSource::kFirstBackOff);
        if (next && (!lookAgain || *next < *lookAgain))
            lookAgain = next;
    }
    // Replacing the scheduled look keeps only the latest plan.
    m_tileRetry = {};
    if (lookAgain)
        m_tileRetry = kit::Runtime::current().loop().schedule(
            std::max(kit::Seconds(0), std::chrono::duration_cast<kit::Seconds>(*lookAgain - now)),
            [this] { askForTiles(false); });
}

void MapView::addAnnotation(const std::shared_ptr<PointAnnotation>& annotation) {
    if (!annotation || m_annotationViews.contains(annotation.get()))
        return;
    m_annotations.push_back(annotation);
    // Moving an annotation only needs its view placed again, so the handler asks for layout.
    annotation->setMovedHandler([this] { setNeedsLayout(); });
    auto view = makeView(annotation);
    m_annotationViews[annotation.get()] = view;
    addSubview(view);
    setNeedsLayout();
}

std::shared_ptr<MapAnnotationView> MapView::makeView(const std::shared_ptr<PointAnnotation>& annotation) {
    std::shared_ptr<MapAnnotationView> view;
    if (auto target = delegate())
        view = target->mapView(*this, annotation);
    if (!view)
        view = std::make_shared<PinAnnotationView>(annotation, "");
    // Set even on a view the delegate returns, since it may be a dequeued view that belonged to
    // another annotation.
    view->setAnnotation(annotation);
    return view;
}

void MapView::removeAnnotation(const std::shared_ptr<PointAnnotation>& annotation) {
    if (!annotation)
        return;
    const auto it = std::find(m_annotations.begin(), m_annotations.end(), annotation);
    if (it == m_annotations.end())
        return;
    detachView(*annotation);
    annotation->setMovedHandler({});
    m_annotations.erase(it);
}

void MapView::removeAnnotations(const std::vector<std::shared_ptr<PointAnnotation>>& annotations) {
    for (const auto& annotation : annotations)
        removeAnnotation(annotation);
}

void MapView::detachView(const PointAnnotation& annotation) {
    const auto found = m_annotationViews.find(&annotation);
    if (found == m_annotationViews.end())
        return;
    auto view = found->second;
    m_annotationViews.erase(found);
    // Deselected before removal, so a view taken from the reuse queue comes back unselected.
    if (view->isSelected())
        view->setSelected(false, false);
    view->removeFromSuperview();
    if (!view->reuseIdentifier().empty())
        m_reuseQueue[view->reuseIdentifier()].push_back(view);
}

std::shared_ptr<MapAnnotationView> MapView::viewForAnnotation(const PointAnnotation& annotation) const {
    const auto found = m_annotationViews.find(&annotation);
    return found == m_annotationViews.end() ? nullptr : found->second;
}

std::shared_ptr<MapAnnotationView> MapView::dequeueReusableAnnotationView(const std::string& identifier) {
    auto found = m_reuseQueue.find(identifier);
    if (found == m_reuseQueue.end() || found->second.empty())
        return nullptr;
    auto view = found->second.back();
    // The most recently queued view is handed out first.
    found->second.pop_back();
    return view;
}

void MapView::selectAnnotation(const std::shared_ptr<PointAnnotation>& annotation, bool animated) {
    const auto view = annotation ? viewForAnnotation(*annotation) : nullptr;
    if (!view)
        return;
    // Only one view stays selected.
    for (const auto& [other, otherView] : m_annotationViews)
        if (otherView != view && otherView->isSelected())
            otherView->setSelected(false, animated);
    if (!view->isSelected())
        view->setSelected(true, animated);
    // The selected view stands in front of the others, callout included.
    bringSubviewToFront(view);
    keepInside(*view, animated);
}

void MapView::keepInside(MapAnnotationView& view, bool animated) {
    if (bounds().isEmpty())
        return;
    // Lays out first so the frames below match the current centre.
    layoutIfNeeded();
    const kit::Rect frame = view.frame();
    double left = frame.minX(), top = frame.minY(), right = frame.maxX(), bottom = frame.maxY();
    // The union of the view and its visible subviews, in map points, so a callout sticking out of
    // the pin counts.
    for (const auto& part : view.subviews()) {
        if (part->isHidden())
            continue;
        const kit::Rect shown = part->frame().offsetBy(frame.x, frame.y);
        left = std::min(left, shown.minX());
        top = std::min(top, shown.minY());
        right = std::max(right, shown.maxX());
        bottom = std::max(bottom, shown.maxY());
    }
    const kit::Rect area =
        kit::EdgeInsets{kCalloutMargin, kCalloutMargin, kCalloutMargin, kCalloutMargin}.inset(bounds());
    // Along each axis the least move that brings both ends in; the near end wins when both cannot be.
    const auto move = [](double low, double high, double areaLow, double areaHigh) {
        // Example: area 5…315 and a callout spanning 250…340 give max(315−340, 5−250) = −25. A
        // callout spanning 0…400, too wide for the area, gives +5 so its left end shows.
        if (low < areaLow)
            return areaLow - low;
        if (high > areaHigh)
            return std::max(areaHigh - high, areaLow - low);
        return 0.0;
    };
    const double dx = move(left, right, area.minX(), area.maxX());
    double dy = move(top, bottom, area.minY(), area.maxY());
    // Then clear of the views laid over the map (zoom buttons, panels), moving up or down, the less.
    for (const kit::Rect& cover : areasCovered()) {
        const kit::Rect shown{left + dx, top + dy, right - left, bottom - top};
        if (!shown.intersects(cover))
            continue;
        // up is the shift that puts the bottom 5 points above the cover, and down the shift that
        // puts the top 5 points below it. The smaller one that stays inside the area wins; if
        // neither fits, nothing moves for this cover.
        const double up = cover.minY() - kCalloutMargin - shown.maxY();
        const double down = cover.maxY() + kCalloutMargin - shown.minY();
        const auto fits = [&](double by) {
            return shown.minY() + by >= area.minY() && shown.maxY() + by <= area.maxY();
        };
        if (fits(up) && (!fits(down) || -up <= down))
            dy += up;
        else if (fits(down))
            dy += down;
    }
    if (dx == 0 && dy == 0)
        return;
    // Shifting the content by dx and dy means centring on the point −dx, −dy from the middle. With
    // dx −25 the new centre lies 25 points to the right, so the content moves left.
    setCenterCoordinate(coordinateForPoint({bounds().width / 2 - dx, bounds().height / 2 - dy}), animated);
    layoutIfNeeded();
}

std::vector<kit::Rect> MapView::areasCovered() const {
    std::vector<kit::Rect> covered;
    const kit::View* parent = superview();
    if (!parent)
        return covered;
    const auto& siblings = parent->subviews();
    // Only siblings after the map in subview order are drawn over it.
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& view) { return view.get() == this; });
    if (it == siblings.end())
        return covered;
    for (++it; it != siblings.end(); ++it) {
        const kit::View& over = **it;
        if (over.isHidden() || over.alpha() <= 0.01)
            continue;
        // Converted from the parent's coordinates to the map's by taking off the map's own origin.
        const kit::Rect area = over.frame().offsetBy(-frame().x, -frame().y);
        if (area.intersects(bounds()))
            covered.push_back(area);
    }
    return covered;
}

void MapView::deselectAnnotation(const std::shared_ptr<PointAnnotation>& annotation, bool animated) {
    if (const auto view = annotation ? viewForAnnotation(*annotation) : nullptr; view && view->isSelected())
        view->setSelected(false, animated);
}

std::vector<std::shared_ptr<PointAnnotation>> MapView::selectedAnnotations() const {
    std::vector<std::shared_ptr<PointAnnotation>> selected;
    for (const auto& annotation : m_annotations)
        if (viewForAnnotation(*annotation)->isSelected())
            selected.push_back(annotation);
    return selected;
}

void MapView::addOverlay(const std::shared_ptr<MapOverlay>& overlay) {
    if (!overlay || std::find(m_overlays.begin(), m_overlays.end(), overlay) != m_overlays.end())
        return;
    m_overlays.push_back(overlay);
    if (auto target = delegate())
        if (auto look = target->mapView(*this, overlay))
            m_overlayViews[overlay.get()] = std::move(look);
}

void MapView::removeOverlay(const std::shared_ptr<MapOverlay>& overlay) {
    const auto it = std::find(m_overlays.begin(), m_overlays.end(), overlay);
    if (it == m_overlays.end())
        return;
    m_overlayViews.erase(overlay.get());
    m_overlays.erase(it);
}

std::shared_ptr<MapOverlayView> MapView::viewForOverlay(const MapOverlay& overlay) const {
    const auto found = m_overlayViews.find(&overlay);
    return found == m_overlayViews.end() ? nullptr : found->second;
}

kit::Point MapView::pointForCoordinate(const LocationCoordinate& coordinate) const {
    const kit::Point centre = MapProjection::worldPoint(m_center, m_zoomLevel);
    const kit::Point point = MapProjection::worldPoint(coordinate, m_zoomLevel);
    const kit::Rect area = bounds();
    // Example: a coordinate 100 world points east of the centre lands 100 points right of the
    // middle of the bounds.
    return {point.x - centre.x + area.width / 2, point.y - centre.y + area.height / 2};
}

LocationCoordinate MapView::coordinateForPoint(kit::Point point) const {
    const kit::Point centre = MapProjection::worldPoint(m_center, m_zoomLevel);
    const kit::Rect area = bounds();
    return MapProjection::coordinate(
        {centre.x + point.x - area.width / 2, centre.y + point.y - area.height / 2}, m_zoomLevel);
}

double MapView::pointsPerMetre(double latitude) const {
    return MapProjection::pointsPerMetre(latitude, m_zoomLevel);
}

double MapView::zoomLevelFitting(const MapCircle& circle, kit::EdgeInsets padding) const {
    const kit::Rect area = bounds();
    // The smallest distance from the middle to a padded edge, so the circle fits on every side.
    const double room = std::min({area.width / 2 - padding.left, area.width / 2 - padding.right,
                                  area.height / 2 - padding.top, area.height / 2 - padding.bottom});
    // The radius in points doubles with each zoom level.
    const double radiusAtZoomZero =
        circle.radius() * MapProjection::pointsPerMetre(circle.center().latitude, 0);
    if (room <= 0)
        return kMinimumZoomLevel;
    // The negated test also catches a NaN radius.
    if (!(radiusAtZoomZero > 0))
        return kMaximumZoomLevel;
    // Solves room = r0 · 2^z. Example: room 150 points and r0 0.5 points give log2(300) ≈ 8.23,
    // then clamped.
    return std::clamp(std::log2(room / radiusAtZoomZero), kMinimumZoomLevel, kMaximumZoomLevel);
}

void MapView::singleTap(const LocationCoordinate& coordinate) {
    // A tap on the map itself clears every selection before the delegate hears of it.
    for (const auto& selected : selectedAnnotations())
        deselectAnnotation(selected, false);
    if (auto target = delegate())
        target->mapView(*this, coordinate);
}

void MapView::tapAnnotationView(MapAnnotationView& view) {
    // A view no longer attached to its annotation, for instance one already in the reuse queue, is
    // ignored.
    if (view.annotation() && viewForAnnotation(*view.annotation()).get() == &view)
        selectAnnotation(view.annotation(), true);
}

void MapView::dragAnnotationView(MapAnnotationView& view, const LocationCoordinate& dropped) {
    if (!view.isDraggable() || !view.annotation() || !dropped.isValid())
        return;
    // Setting the coordinate fires the moved handler, which lays the view out at its new place.
    view.annotation()->setCoordinate(dropped);
    if (auto target = delegate())
        target->mapView(*this, view);
}

MapAnnotationView* MapView::annotationViewAt(kit::Point point) {
    // Climbs from the view hit to the nearest annotation view, so a tap on a pin's callout or
    // image counts. It stops at the map.
    for (kit::View* hit = hitTest(point); hit && hit != this; hit = hit->superview())
        if (auto* view = dynamic_cast<MapAnnotationView*>(hit))
            return view;
    return nullptr;
}

void MapView::touchesBegan(const kit::TouchEvent& event) {
    m_touchStart = event.location;
}

void MapView::touchesEnded(const kit::TouchEvent& event) {
    // The offset is taken in the event's own coordinates; only the end point is turned into map
    // points.
    const double dx = event.location.x - m_touchStart.x;
    const double dy = event.location.y - m_touchStart.y;
    const kit::Point local = rootView()->convertPoint(event.location, this);
    // Movement under kTapSlop is a tap; anything longer is a drag.
    if (std::hypot(dx, dy) < kTapSlop) {
        if (auto* view = annotationViewAt(local)) {
            tapAnnotationView(*view);
            kit::TouchTrace::note("tapped " + view->describe());
            return;
        }
        kit::TouchTrace::note("tapped " + describe());
        singleTap(coordinateForPoint(local));
        return;
    }
    if (m_scrollEnabled) {
        kit::TouchTrace::note("dragged " + describe());
        kit::TouchTrace::countMovement();
        const kit::Rect area = bounds();
        // Centres on the point opposite the drag, so the map follows the finger.
        setCenterCoordinate(coordinateForPoint({area.width / 2 - dx, area.height / 2 - dy}));
    }
}

void MapView::layoutSubviews() {
    for (const auto& annotation : m_annotations) {
        const auto& view = m_annotationViews.at(annotation.get());
        const kit::Point point = pointForCoordinate(annotation->coordinate());
        const kit::Point shift = view->dragShift();
        const kit::Rect frame = view->frame();
        // Centres the view on its coordinate, then adds the drag shift and the view's centre
        // offset, keeping its size.
        view->setFrame({point.x + shift.x + view->centerOffset().x - frame.width / 2,
                        point.y + shift.y + view->centerOffset().y - frame.height / 2, frame.width,
                        frame.height});
    }
}

void MapView::describeDetails(std::vector<std::string>& details) const {
    kit::View::describeDetails(details);
    details.push_back("centre " + m_center.describe());
    // Rounded to two decimals, e.g. 12.3456 shows as 12.35.
    details.push_back("zoom " + kit::describeNumber(std::round(m_zoomLevel * 100) / 100));
    for (const auto& overlay : m_overlays)
        details.push_back("[" + overlay->describe() + "]");
}

} // namespace platform
